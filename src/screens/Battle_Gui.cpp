/*
 * Builds the battle's pace label and a hidden result panel, and reveals that panel at the end.
 * Build creates the elements and returns the component, which keeps references to them. ShowResult
 * fills in the line and then goes through ShowRetry, which can also be called alone and leaves the
 * line as it was. Layout runs on every Update but moves the label only when the canvas size has
 * changed.
 */
#include "screens/Battle_Gui.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GuiBuilder.h"

namespace rf {

const char* Battle_Gui::ResultText(BattleResult result) {
    return result == BattleResult::Win    ? "Blue Team Won The Battle!"
           : result == BattleResult::Draw ? "The Battle Was A Draw!"
                                          : "Red Team Won The Battle!";
}

Battle_Gui& Battle_Gui::Build(World& world, Canvas& canvas) {
    GameObject& root = world.CreateObject("Battle_Gui", &canvas.transform());
    auto& gui = root.AddComponent<Battle_Gui>();
    gui.thisCanvas = &canvas;
    gui.pace_Txt = &gui::Label(world, root.transform(), "pace_Txt", {0, 0}, {240, 30}, 22, "×1");
    // The result and the retry button on a dark panel below the field's middle, shown at the end.
    Image& panel = gui::Panel(world, root.transform(), "Result_Panel", {-300, -150}, {600, 130});
    panel.gameObject().SetActive(false);
    gui.resultPanel = &panel.gameObject();
    gui.result_Txt = &gui::Label(world, panel.transform(), "result_Txt", {0, -8}, {600, 60}, 40, "", TextAlignment::MiddleCenter);
    gui.restart_Btn = &gui::PushButton(world, panel.transform(), "restart_Btn", {210, -76}, {180, 44}, "Retry", 20);
    // Placed now, so the label does not wait at (0, 0) for the first Update.
    gui.Layout();
    return gui;
}

void Battle_Gui::ShowResult(BattleResult result) {
    if (Text* t = result_Txt.Get()) {
        t->text = ResultText(result);
        t->color = result == BattleResult::Win ? gui::kBlueText : result == BattleResult::Defeat ? gui::kRedText : Color::White();
    }
    ShowRetry();
}

void Battle_Gui::ShowRetry() {
    if (GameObject* panel = resultPanel.Get()) panel->SetActive(true);
}

void Battle_Gui::Layout() {
    Canvas* canvas = thisCanvas.Get();
    if (!canvas || !pace_Txt) return;
    Vector2 size = canvas->size();
    if (size.x == laidOut_.x && size.y == laidOut_.y) return;
    laidOut_ = size;
    // A 1920 x 1080 canvas puts the label at (-944, 530): half the size out from the middle, less
    // margins of 16 and 10.
    pace_Txt->SetLocalPosition({-size.x * 0.5f + 16.0f, size.y * 0.5f - 10.0f});
}

}  // namespace rf
