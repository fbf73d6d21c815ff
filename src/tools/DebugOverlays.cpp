#include "tools/DebugOverlays.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tools/CustomDebugLog.h"
#include "tools/DebugCanvas.h"

namespace rf {

namespace {

// A root canvas over the screen with one text in the top corner on the `right` side.
GameObject& OverlayCanvas(World& world, const char* name, const char* textName, bool right, Text*& text) {
    GameObject& root = world.CreateObject(name);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    canvas.SetMatchWidthOrHeight(1.0f);
    canvas.sortingOrder = kDebugOverlaySortingOrder;
    GameObject& textObject = world.CreateObject(textName, &root.transform());
    text = &textObject.AddComponent<Text>();
    text->raycastTarget = false;  // the overlay never takes a tap from the game below
    text->SetPivot({right ? 1.0f : 0.0f, 1.0f});
    text->SetSize({600.0f, 700.0f});
    text->SetLocalPosition({right ? 630.0f : -630.0f, 350.0f});
    text->fontSize = 16;
    text->outline = true;  // readable over any sky, ground or panel
    text->alignment = right ? TextAlignment::UpperRight : TextAlignment::UpperLeft;
    return root;
}

}  // namespace

void CreateDebugOverlays(World& world) {
    Text* logText = nullptr;
    GameObject& log = OverlayCanvas(world, "DebugCanvas", "DebugCanvas_Txt", false, logText);
    log.SetActive(false);
    log.AddComponent<DebugCanvas>().text = Ref<Text>(logText);
    log.SetActive(true);

    Text* listText = nullptr;
    GameObject& list = OverlayCanvas(world, "CustomDebugLog", "DebugLog_Txt", true, listText);
    listText->gameObject().SetTag("DebugLog");
    list.AddComponent<CustomDebugLog>();
}

}  // namespace rf
