/*
 * Stateless helpers that move a panel through the world's tween manager and read its canvas. Both
 * ways of moving stop the running tweens first, so the latest request decides where the panel ends
 * up.
 */
#include "screens/SlidingPanel.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace rf {

void SlidingPanel::Slide(UiElement& panel, Vector3 to, float seconds) {
    Transform& t = panel.transform();
    TweenManager& tweens = panel.world().system<TweenManager>();
    // Without this an older slide would keep writing the same position and fight the new one.
    tweens.Kill(&t);
    tweens.Move(t, to, seconds).SetEase(Ease::OutCirc);
}

void SlidingPanel::Put(UiElement& panel, Vector3 at) {
    panel.world().system<TweenManager>().Kill(&panel.transform());
    panel.transform().SetPosition(at);
}

float SlidingPanel::ScaleOf(const UiElement& panel) {
    const Canvas* c = panel.rootCanvas();
    return c ? c->scaleFactor() : 1.0f;
}

Vector2 SlidingPanel::ScreenOf(const UiElement& panel) {
    const Canvas* c = panel.rootCanvas();
    return c ? c->screenSize() : Vector2{};
}

// The comparison is exact, and a zero `seen` makes the first call on a real screen return true.
// The panel is put at its own current position, which just stops its slide.
bool SlidingPanel::Resized(UiElement& panel, Vector2& seen) {
    const Vector2 screen = ScreenOf(panel);
    if (screen.x == seen.x && screen.y == seen.y) return false;
    seen = screen;
    Put(panel, panel.transform().position());
    return true;
}

void SlidingPanel::SetArrow(Image* arrow, const std::string& sprite) {
    if (arrow) arrow->sprite = sprite;
}

}  // namespace rf
