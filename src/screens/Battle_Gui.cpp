#include "screens/Battle_Gui.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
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
    Text& result = gui::Label(world, root.transform(), "result_Txt", {-400, 290}, {800, 60}, 44, "", TextAlignment::MiddleCenter);
    result.SetEnabled(false);
    gui.result_Txt = &result;
    Button& restart = gui::PushButton(world, root.transform(), "restart_Btn", {-90, 215}, {180, 44}, "Retry", 20);
    restart.gameObject().SetActive(false);
    gui.restart_Btn = &restart;
    gui.Layout();
    return gui;
}

void Battle_Gui::ShowResult(BattleResult result) {
    if (Text* t = result_Txt.Get()) {
        t->text = ResultText(result);
        t->color = result == BattleResult::Win ? gui::kBlueText : result == BattleResult::Defeat ? gui::kRedText : Color::White();
        t->SetEnabled(true);
    }
    ShowRetry();
}

void Battle_Gui::ShowRetry() {
    if (Button* b = restart_Btn.Get()) b->gameObject().SetActive(true);
}

void Battle_Gui::Layout() {
    Canvas* canvas = thisCanvas.Get();
    if (!canvas || !pace_Txt) return;
    Vector2 size = canvas->size();
    if (size.x == laidOut_.x && size.y == laidOut_.y) return;
    laidOut_ = size;
    pace_Txt->SetLocalPosition({-size.x * 0.5f + 16.0f, size.y * 0.5f - 10.0f});
}

}  // namespace rf
