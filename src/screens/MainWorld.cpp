#include "screens/MainWorld.h"

#include "screens/layout/InterfaceGlyphs.h"
#include "tools/DebugOverlays.h"
#include "tools/RewardNode.h"

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "cameras/Camera_Best.h"
#include "cameras/Camera_BestKeys.h"
#include "cameras/Camera_Head.h"
#include "cameras/Camera_SetupArmy.h"
#include "cameras/Joystick_Single.h"
#include "cameras/TapManager.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "core/Quaternion.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "screens/BattleWorldLink.h"
#include "screens/MenuGOs.h"
#include "screens/MenuScreens.h"
#include "screens/SetupArmyObjects.h"
#include "screens/SetUpScreens.h"
#include "screens/SetUpTexts.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/Animation_Gui.h"
#include "screens/holders/Game_Gui.h"
#include "screens/holders/LevelStats_Gui.h"
#include "screens/holders/Loading_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/Message_Gui.h"
#include "screens/holders/Pause_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/Settings_Gui.h"
#include "screens/holders/Shop_Gui.h"
#include "screens/holders/ToastCustom_Gui.h"
#include "screens/holders/UpgradeStatsValues_Gui.h"
#include "screens/layout/HolderLayouts.h"

namespace rf {

namespace {

const Vector3 kBattlePosition{0.0f, 15.0f, -35.0f};
const Vector3 kBattleEuler{30.0f, 0.0f, 0.0f};

// The holder's component on its layout root, bound to the layout (problems go to `layouts`).
template <class H>
H* Attach(HolderLayouts& layouts, std::string_view name) {
    HolderLayout* layout = layouts.Find(name);
    if (!layout || !layout->root) return nullptr;
    H& holder = layout->root->AddComponent<H>();
    LayoutBinder b = layouts.Binder(name);
    holder.Bind(b);
    return &holder;
}

void AddCameraRigs(World& w, Game_Gui& g, GameObject& battleRig, Camera_SetupArmy* setup) {
    // The battle rig flies from the set-up camera's pose to its start pose; its camera sits at
    // the rig's centre.
    battleRig.transform().SetPositionAndRotation(kBattlePosition, Quaternion::Euler(kBattleEuler));
    Transform* child = battleRig.transform().childCount() > 0 ? battleRig.transform().GetChild(0) : nullptr;
    if (child) child->SetLocalRotation(Quaternion::Identity());
    auto& best = battleRig.AddComponent<Camera_Best>();
    best.minBounds = {-90.0f, 3.0f, -90.0f};
    best.maxBounds = {90.0f, 60.0f, 90.0f};
    best.speed = 12.0f;
    battleRig.AddComponent<Camera_BestKeys>().camera = &best;
    g.cameraBestRig = &battleRig;
    g.cameraBestChildRig = child ? &child->gameObject() : nullptr;
    g.cameraBest = &best;

    GameObject& head = w.CreateObject("HeadCameraRig");
    head.SetTag("MainCamera");
    head.AddComponent<Camera>();
    g.cameraHead = &head.AddComponent<Camera_Head>();
    g.cameraHeadRig = &head;

    if (setup) {
        g.cameraSetupRig = &setup->gameObject();
        g.cameraSetup = setup;
        g.cameraSetup_Camera = setup->cameraTrans.Get();
        g.cameraSetup_JoystickMove = setup->joystickMove.Get();
    }
}

}  // namespace

const std::vector<std::string>& MainWorldHolders() {
    static const std::vector<std::string> kHolders = {
        "Main_Gui", "Settings_Gui", "SetUpArmy_Gui", "Game_Gui", "Shop_Gui", "UpgradeStatsValues_Gui", "LevelStats_Gui",
        "GameOver_Gui", "Pause_Gui", "Message_Gui", "ToastCustom_Gui", "Animation_Gui", "Loading_Gui"};
    return kHolders;
}

void AddMainWorld(World& w, GameContent& content, Ui_Manager& ui, GameController& gc, Level_Manager& lm,
                  Audio_Manager& audio, GameObject& battleRig, const BattleTapObjects& taps, const LevelsContent* levels,
                  const MainWorldSettings& settings) {
    HolderLayouts layouts;
    std::vector<std::string_view> names(MainWorldHolders().begin(), MainWorldHolders().end());
    layouts.Load(w, settings.dataDir, names);
    ui.main_Gui = Attach<Main_Gui>(layouts, "Main_Gui");
    ui.settings_Gui = Attach<Settings_Gui>(layouts, "Settings_Gui");
    Game_Gui* game = Attach<Game_Gui>(layouts, "Game_Gui");
    ui.game_Gui = game;
    ui.shop_Gui = Attach<Shop_Gui>(layouts, "Shop_Gui");
    ui.upgradeStatsValues_Gui = Attach<UpgradeStatsValues_Gui>(layouts, "UpgradeStatsValues_Gui");
    ui.levelStats_Gui = Attach<LevelStats_Gui>(layouts, "LevelStats_Gui");
    ui.pause_Gui = Attach<Pause_Gui>(layouts, "Pause_Gui");
    ui.message_Gui = Attach<Message_Gui>(layouts, "Message_Gui");
    ui.toastCustom_Gui = Attach<ToastCustom_Gui>(layouts, "ToastCustom_Gui");
    ui.animation_Gui = Attach<Animation_Gui>(layouts, "Animation_Gui");
    ui.loading_Gui = Attach<Loading_Gui>(layouts, "Loading_Gui");
    AttachSetUpScreens(layouts, ui, &audio);
    // Only the menu shows until the warm-up takes over.
    for (const auto& layout : layouts.holders())
        if (layout->canvas && layout->name() != "Main_Gui") layout->canvas->SetShown(false);
    AttachMenuScreens(w, layouts, ui, lm);  // after: the statistics grid is a sub-layer shown with its tab
    // The developer overlays above every screen, hidden until F3.
    CreateDebugOverlays(w);
    // The host's calls to the game arrive at "RewardNode" (one for the whole run).
    if (!w.FindObjectOfType<RewardNode>(true)) w.CreateObject("RewardNode").AddComponent<RewardNode>();
    if (settings.error) *settings.error = layouts.error();
    // Every literal of the layouts, the roster's names and the digits go into the atlas at start.
    if (settings.literals) *settings.literals = InterfaceGlyphs(layouts, content.roster);
    if (settings.literals) *settings.literals += setup_texts::Literals();
    TouchPanel_SetupArmy* touch = lm.touchPanel.Get();
    if (game) AddCameraRigs(w, *game, battleRig, touch ? touch->cameraSetupArmy.Get() : nullptr);

    ui.level_Manager = &lm;
    ui.audio_Manager = &audio;
    ui.gc = &gc;
    // The touch panel's and the set-up joystick's layers are their objects' root canvases.
    if (touch) ui.setUpTouchLayer = &touch->transform().root()->gameObject();
    if (game && game->cameraSetup_JoystickMove) ui.setUpJoystickLayer = &game->cameraSetup_JoystickMove->transform().root()->gameObject();
    ui.menuGOs = &MenuGOs::Build(w, content);
    lm.SetPlayerQuad(false);
    lm.SetEnemyQuad(false);

    GameObject& linkObject = w.CreateObject("BattleWorldLink");
    auto& link = linkObject.AddComponent<BattleWorldLink>();
    link.content = &content;
    link.onDesigns = true;
    link.levels = levels;
    link.log = settings.log;
    link.ui_Manager = &ui;
    link.audio_Manager = &audio;
    link.battleTap = taps.tapManager;
    ui.battleTapLayer = taps.tapLayer;
    ui.battleWorldLink = &link;
    // The battle start's file opens the battle world; its controller is `gc` from then on.
    ui.openBattle = [&ui, &link](const sim::LevelBattleFile& file) {
        std::string error;
        if (!link.Open(file, error)) ui.OpenMessage("Cannot start: " + error);
    };
}

}  // namespace rf
