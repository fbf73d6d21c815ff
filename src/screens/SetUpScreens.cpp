#include "screens/SetUpScreens.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameOverPanel.h"
#include "screens/InfoPanel_Manager.h"
#include "screens/Levels_UIs.h"
#include "screens/SetUpKeys.h"
#include "screens/TopPanel_Manager.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/GameOver_Gui.h"
#include "screens/holders/SetUpArmy_Gui.h"
#include "screens/layout/HolderLayouts.h"

namespace rf {

namespace {

// A component of the holder's on the element at `path` (the root when empty), bound to the layout.
template <class C>
C* AttachAt(HolderLayouts& layouts, const char* holder, const char* path) {
    HolderLayout* layout = layouts.Find(holder);
    if (!layout || !layout->root) return nullptr;
    GameObject* at = *path ? layout->Find(path) : layout->root;
    if (!at) {
        layouts.Fail(layout->label() + ": " + path + ": missing");
        return nullptr;
    }
    C& c = at->AddComponent<C>();
    LayoutBinder b = layouts.Binder(holder);
    c.Bind(b);
    return &c;
}

}  // namespace

void AttachSetUpScreens(HolderLayouts& layouts, Ui_Manager& ui, Audio_Manager* audio) {
    ui.setUpArmy_Gui = AttachAt<SetUpArmy_Gui>(layouts, kSetUpArmyHolder, "");
    ui.topPanel_Manager = AttachAt<TopPanel_Manager>(layouts, kSetUpArmyHolder, "topPanel");
    ui.infoPanel_Manager = AttachAt<InfoPanel_Manager>(layouts, kSetUpArmyHolder, "Info_Panel");
    ui.levels_UIs = AttachAt<Levels_UIs>(layouts, kSetUpArmyHolder, "Levels_UIs");
    GameOver_Gui* gameOver = AttachAt<GameOver_Gui>(layouts, kGameOverHolder, "");
    ui.gameOver_Gui = gameOver;
    if (ui.setUpArmy_Gui) ui.setUpArmy_Gui->gameObject().AddComponent<SetUpKeys>().ui_Manager = &ui;
    if (ui.topPanel_Manager) ui.topPanel_Manager->audio_Manager = audio;
    if (ui.infoPanel_Manager) ui.infoPanel_Manager->audio_Manager = audio;
    if (gameOver) {
        // The result colours are the theme's.
        const Theme& theme = layouts.theme();
        gameOver->normal = theme.ColorOf("text");
        gameOver->redTeamWin = theme.ColorOf("redTeam");
        gameOver->blueTeamWin = theme.ColorOf("blueTeam");
        GameOverPanel& panel = gameOver->gameObject().AddComponent<GameOverPanel>();
        panel._rewardBtn = gameOver->consumables_Btn;
        panel._gemsText = gameOver->gems_Txt;
        // The battle-completed banner plays while the game-over screen is still hidden (it shows
        // only after the banner), so the banner has a layer of its own just above the screens.
        if (CanvasGroup* banner = gameOver->battleCompletedFadeGroup) {
            GameObject& layer = ui.world().CreateObject("BattleCompleted_Layer");
            Canvas& canvas = layer.AddComponent<Canvas>();
            canvas.SetReferenceResolution({1280.0f, 720.0f});
            canvas.SetScaleMode(CanvasScaleMode::ScaleToFit);
            canvas.sortingOrder = 5;
            layer.AddComponent<RectTransform>();
            banner->transform().SetParent(&layer.transform(), false);
        }
    }
}

}  // namespace rf
