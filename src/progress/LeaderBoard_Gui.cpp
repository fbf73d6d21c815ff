/*
 * Rebuilds the row list from the panels by looking up fixed child paths, so renaming a child
 * breaks its lookup.
 */
#include "progress/LeaderBoard_Gui.h"

#include "platform/Transform.h"
#include "platform/ui/Text.h"

namespace rf {

namespace {
Text* TextAt(const GameObject& row, const char* path) {
    // A missing child gives null, so users of a row must check each pointer.
    const Transform* t = row.transform().Find(path);
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
}
}  // namespace

void LeaderBoard_Gui::InitLeaderBoardPlayers() {
    LeaderBoardPlayers.clear();
    for (const Ref<GameObject>& panel : LeaderBoardPanels) {
        LeaderBoardPlayer p;
        if (const GameObject* row = panel.Get()) {
            p.number_Txt = TextAt(*row, "Number_Txt");
            p.name_Txt = TextAt(*row, "Name_Txt");
            p.battlesWon_Txt = TextAt(*row, "BattlesWon_Txt");
            p.battlesLost_Txt = TextAt(*row, "BattlesLost_Txt");
            p.trophy_Txt = TextAt(*row, "Background_Trophy/Trophy_Txt");
        }
        // Pushed even for a panel that is gone, with null texts, so both lists keep matching
        // indices.
        LeaderBoardPlayers.push_back(p);
    }
}

}  // namespace rf
