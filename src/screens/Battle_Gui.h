#pragma once
// The battle screen of the placement sandbox, in the battle world: the pace at the top left, and
// once the battle is over a panel with the result line (Custom mode's three results, none for a
// battle stopped by its time limit) and the retry button under it.
#include "core/BattleResult.h"
#include "core/Vector2.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rf {

class World;

class Battle_Gui : public Behaviour<Battle_Gui> {
public:
    Ref<Canvas> thisCanvas;
    Ref<Text> pace_Txt, result_Txt;
    Ref<Button> restart_Btn;
    Ref<GameObject> resultPanel;  // holds both; shown when the battle is over

    static Battle_Gui& Build(World& world, Canvas& canvas);
    // Shows the result line and the retry button.
    void ShowResult(BattleResult result);
    // Shows only the retry button (a battle stopped by its time limit has no result).
    void ShowRetry();
    void Layout();
    void Update() override { Layout(); }

    // The result line of Custom mode for a result.
    static const char* ResultText(BattleResult result);

private:
    Vector2 laidOut_;
};

}  // namespace rf
