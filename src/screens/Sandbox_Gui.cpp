/*
 * Builds the small sandbox panel with its mirror and export buttons, seed line and message area,
 * and holds it to the right edge of the canvas at a given distance from the top. The buttons get
 * no action here.
 */
#include "screens/Sandbox_Gui.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GuiBuilder.h"

namespace rf {

namespace {
constexpr float kPanelWidth = 256.0f;
}

Sandbox_Gui& Sandbox_Gui::Build(World& world, Canvas& canvas, float top) {
    GameObject& root = world.CreateObject("Sandbox_Gui", &canvas.transform());
    auto& gui = root.AddComponent<Sandbox_Gui>();
    gui.thisCanvas = &canvas;
    // Must be set before Layout runs: a later change to it alone would not move the panel, as
    // Layout returns early while the canvas size is unchanged.
    gui.top_ = top;
    Image& panel = gui::Panel(world, root.transform(), "Sandbox_Panel", {0, 0}, {kPanelWidth, 150});
    gui.panel = &panel.transform();
    Transform& p = panel.transform();
    gui.mirror_Btn = &gui::PushButton(world, p, "mirror_Btn", {8, -6}, {116, 34}, "Mirror");
    gui.export_Btn = &gui::PushButton(world, p, "export_Btn", {132, -6}, {116, 34}, "Export");
    gui.seed_Txt = &gui::Label(world, p, "seed_Txt", {8, -46}, {240, 22}, 15, "Seed 1");
    Text& message = gui::Label(world, p, "message_Txt", {8, -70}, {240, 76}, 14, "", TextAlignment::UpperLeft);
    message.color = gui::kHeadingText;
    gui.message_Txt = &message;
    gui.Layout();
    return gui;
}

// With top_ at 174 on a 1280 by 720 canvas, the panel goes to (384, 186).
void Sandbox_Gui::Layout() {
    Canvas* canvas = thisCanvas.Get();
    if (!canvas || !panel) return;
    Vector2 size = canvas->size();
    if (size.x == laidOut_.x && size.y == laidOut_.y) return;
    laidOut_ = size;
    panel->gameObject().GetComponent<Image>()->SetLocalPosition({size.x * 0.5f - kPanelWidth, size.y * 0.5f - top_});
}

}  // namespace rf
