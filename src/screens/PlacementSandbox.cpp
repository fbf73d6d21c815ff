/*
 * Runs a sandbox in which armies are placed in one world and fight in a second one, both alive at
 * once. Start writes the placed units out as a battle file, parses that text back and plays it in
 * a new session; Retry drops the session and stands the armies again from their records. The start
 * and restart buttons only raise flags, which AfterFrame acts on once the frame is stepped. The
 * roster's templates and the units' manager references are shared by both worlds, so leaving a
 * battle has to point them back at the placement world.
 */
#include "screens/PlacementSandbox.h"

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "army/Roster.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/WholeFile.h"
#include "platform/World.h"
#include "platform/input/InputPump.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "screens/Battle_Gui.h"
#include "screens/DesktopMapping.h"
#include "screens/GuiBuilder.h"
#include "screens/Sandbox_Gui.h"
#include "screens/SandboxSetUp_Gui.h"
#include "tools/sim/BattleFileText.h"
#include "tools/sim/SimSession.h"
#include "audio/AudioBattleManager.h"
#include "audio/Audio_Manager.h"
#include "cameras/Camera_SetupArmy.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "core/ArmyUsed.h"
#include "screens/SetupArmyObjects.h"
#include "battle/GameController.h"
#include "screens/Ui_Manager.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfo.h"
#include "weapons/CrossPoolManager.h"
#include "weapons/Particles_Manager.h"

namespace rf {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Start picks one of these three when an army is missing: the first when both sides are empty, the
// others when only that side is.
const char* const kNeedUnits = "你需要先放置一些游戏单位!";
const char* const kRedEmpty = "红队没有游戏单位!";
const char* const kBlueEmpty = "蓝队没有游戏单位!";
const char* const kNoDataFolder = "No data folder to export to (start with --data-dir)";

Canvas& RootCanvas(World& world, const char* name) {
    GameObject& go = world.CreateObject(name);
    auto& canvas = go.AddComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.0f);  // always 1280 units across
    return canvas;
}

// Fractions of a pixel are cut off, and a world without a main camera is left as it is.
void SetCameraSize(World& world, Vector2 screen) {
    if (Camera* cam = Camera::main(world)) {
        cam->pixelWidth = static_cast<int>(screen.x);
        cam->pixelHeight = static_cast<int>(screen.y);
    }
}

// Writes a text if it is there (the screens' texts are scene references).
void Put(const Ref<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->text = std::move(value);
}

// Only x, z, troop and level are kept; height and heading are dropped, and LoadText sets them
// again from the ground and the side. A unit without an inspector is written as Army::None.
sim::PlacedUnit UnitOf(const BotInfo& info) {
    Vector3 p = info.unitObject->transform().position();
    return {info.armyInspector ? info.armyInspector->army : Army::None, p.x, p.z, info.statsLvL};
}

// A tag that is not found clears the reference, so that it can't go on pointing into the other
// world.
template <class T>
void Use(Ref<T>& ref, World& world, const char* tag) {
    GameObject* go = world.FindWithTag(tag);
    ref = go ? go->GetComponent<T>() : nullptr;
}

// Units reach the managers of the world that runs through the unit hub's shared references; two
// worlds live side by side here, so they are pointed at the one in use whenever it changes.
void UseManagersOf(World& world) {
    Use(AllReferencesManager::GAME_CONTROLLER, world, "GameController");
    Use(AllReferencesManager::CROSS_POOL_MANAGER, world, "CrossPoolManager");
    Use(AllReferencesManager::PARTICLES_MANAGER, world, "Particles_Manager");
    Use(AllReferencesManager::AUDIO_BATTLE_MANAGER, world, "AudioBattleManager");
    Use(AllReferencesManager::UI_MANAGER, world, "Ui_Manager");
}

}  // namespace

// On failure this returns early with error_ set and no screen built, so the methods that use lm_
// or the screens may be called only after a construction without an error.
PlacementSandbox::PlacementSandbox(GameContent& content, SandboxSettings settings)
    : content_(content), settings_(std::move(settings)), seed_(settings_.seed) {
    // Troops are placed at their stored stat levels.
    content_.roster.BindPreferences(settings_.prefs);
    placement_ = NewSession(seed_);
    if (!placement_->ok()) {
        error_ = placement_->error();
        return;
    }
    GameObject* lmObject = placement_->world().FindWithTag("Level_Manager");
    lm_ = lmObject ? lmObject->GetComponent<Level_Manager>() : nullptr;
    if (!lm_) {
        error_ = "the placement scene has no army manager";
        return;
    }
    lm_->gameMode = GameMode::Custom;
    // Kept in roster order, because BackToPlacement puts the templates back by index after a
    // battle world has used the same roster.
    for (const ArmyInspector& entry : content_.roster.Entries()) placementTemplates_.push_back(entry.GO);
    BuildPlacementScreen();
    // The set-up camera records its start pose as the world starts and flies while placing.
    if (GameObject* rig = placement_->world().Find(kSetupCameraRig))
        if ((camera_ = rig->GetComponent<Camera_SetupArmy>())) {
            camera_->InitValues();
            camera_->canPlay = true;
        }
    Ui().ResetBlueArmyGoldCustom();
    Ui().ResetRedArmyGoldCustom();
    ResetPlaceRemoveBtn();
    RefreshTexts();
}

// The battle world goes before the placement world. The roster belongs to the caller's content and
// outlives this object, so its link to the preferences is cut last.
PlacementSandbox::~PlacementSandbox() {
    battle_.reset();
    placement_.reset();
    content_.roster.BindPreferences(nullptr);
}

std::unique_ptr<sim::SimSession> PlacementSandbox::NewSession(uint32_t seed) {
    // The constructor calls this while placement_ is still empty, which makes the first session
    // the placement one; the later calls from Start make battle sessions.
    const bool placing = !placement_;
    MainSceneSettings scene;
    scene.setupArmy.placing = placing;
    auto session = std::make_unique<sim::SimSession>(content_, seed, settings_.log, [this, placing](World& w) {
        // Only the placement world gets the stored preferences; a battle takes its levels from its
        // file.
        if (placing && settings_.prefs) w.SetPreferences(settings_.prefs);
        w.system<UiSystem>().SetScreenSize(settings_.screen);  // a window's attach sets its own
        if (settings_.attach) {
            settings_.attach(w);
        } else {
            // With no window attached the world needs an input pump of its own, kept across scene
            // loads so that loading the scene doesn't destroy it.
            GameObject& pump = w.CreateObject("InputPump");
            pump.AddComponent<InputPump>();
            w.DontDestroyOnLoad(pump);
        }
    }, scene);
    ++frames_;  // the world's start-up frame
    // The size is read back from the UI system and not from the settings, since the attach call
    // may have changed it.
    if (session->ok()) SetCameraSize(session->world(), session->world().system<UiSystem>().screenSize());
    return session;
}

void PlacementSandbox::BuildPlacementScreen() {
    World& w = placement_->world();
    // Over the touch panel's full-screen canvas: a touch that no panel takes lands on the field.
    Canvas& canvas = RootCanvas(w, "SetUpArmy Canvas");
    setUp_ = &SandboxSetUp_Gui::Build(w, canvas, content_.roster);
    setUp_->levelManager = lm_;
    setUp_->ui_Manager = &Ui();
    sandboxGui_ = &Sandbox_Gui::Build(w, canvas, 180.0f);

    // The toggles and toggleArmies run in parallel by index. Each listener copies its army,
    // because the loop variable is gone by the time of a click.
    for (size_t i = 0; i < setUp_->army_Toggles.size(); ++i) {
        Army army = setUp_->toggleArmies[i];
        setUp_->army_Toggles[i]->onValueChanged.AddListener([this, army](bool on) {
            if (on) lm_->SetValuesArmyInspector(content_.roster.Get(army));
        });
    }
    // Comes after the listeners are added, so that switching the toggle on also hands this troop
    // to the army manager.
    if (Toggle* man = setUp_->ToggleOf(Army::Man)) man->SetIsOn(true);
    // The automatic action: the switch takes clicks exactly while it is off.
    Toggle& autoAction = *setUp_->AutoAction_Toggle;
    // Has to read the manager's old toggle before the next line replaces it: with no toggle yet
    // the switch starts on, otherwise it takes over the current state. No listener hears this
    // change, so the button's state is set by hand below.
    autoAction.SetIsOnWithoutNotify(lm_->AutoActionOn() || !lm_->AutoAction_Toggle);
    lm_->AutoAction_Toggle = &autoAction;
    setUp_->placeRemoveArmy_Btn->interactable = !autoAction.isOn();
    autoAction.onValueChanged.AddListener([this](bool on) { setUp_->placeRemoveArmy_Btn->interactable = !on; });
    setUp_->placeRemoveArmy_Btn->onClick.AddListener([this] {
        lm_->action = lm_->action == PlaceAction::Place ? PlaceAction::Remove : PlaceAction::Place;
        Ui().SetPlaceRemoveImg(lm_->action);
    });
    setUp_->startGame_Btn->onClick.AddListener([this] { RequestStart(); });
    setUp_->resetArmy_Btn->onClick.AddListener([this] { Reset(); });
    sandboxGui_->mirror_Btn->onClick.AddListener([this] { Mirror(); });
    sandboxGui_->export_Btn->onClick.AddListener([this] { ExportToDataFolder(); });

    auto& mapping = w.CreateObject("DesktopMapping").AddComponent<DesktopMapping>();
    mapping.levelManager = lm_;
    mapping.touchPanel = lm_->touchPanel;
    if (GameObject* rig = w.Find(kSetupCameraRig)) mapping.cameraSetupArmy = rig->GetComponent<Camera_SetupArmy>();
    mapping.placeRemoveArmy_Btn = setUp_->placeRemoveArmy_Btn;
    mapping.startGame_Btn = setUp_->startGame_Btn;
    mapping.resetArmy_Btn = setUp_->resetArmy_Btn;
    mapping.mirror_Btn = sandboxGui_->mirror_Btn;
    mapping.export_Btn = sandboxGui_->export_Btn;
}

World& PlacementSandbox::shownWorld() { return battle_ ? battle_->world() : placement_->world(); }
World& PlacementSandbox::placementWorld() { return placement_->world(); }
World* PlacementSandbox::battleWorld() { return battle_ ? &battle_->world() : nullptr; }

// False as soon as the outcome is taken, even though the finished battle's world is still shown
// and stepped.
bool PlacementSandbox::battleRunning() const { return state_ == SandboxState::Battle && battle_ && !battle_->finished(); }

// Advances whichever world is shown by one frame. A running battle is stepped through its session,
// and the frame in which it finishes records the outcome once and moves the state to Over; later
// frames step the bare world. Pending requests come last, when no world is in the middle of a
// step.
void PlacementSandbox::StepFrame() {
    if (state_ == SandboxState::Battle && battle_) {
        battle_->StepFrame();
        ++frames_;
        if (battle_->finished()) {
            outcome_ = battle_->Outcome();
            state_ = SandboxState::Over;
            if (battleGui_) {
                const std::string& r = outcome_->result;
                // Any result other than "Win" or "Draw" is shown as a defeat.
                battleGui_->ShowResult(r == "Win" ? BattleResult::Win : r == "Draw" ? BattleResult::Draw : BattleResult::Defeat);
            }
        }
    } else {
        // The placement, or a finished battle that still moves (ragdolls, the camera).
        shownWorld().StepFrame(kFrame);
        ++frames_;
    }
    AfterFrame();
}

// Each flag is cleared before its call, so a request is handled once even if the call returns
// early. When both are set in one frame, the start runs first and the retry then takes the new
// battle back to placement.
void PlacementSandbox::AfterFrame() {
    if (startAsked_) {
        startAsked_ = false;
        Start();
    }
    if (retryAsked_) {
        retryAsked_ = false;
        Retry();
    }
}

void PlacementSandbox::RunBattle(double maxSeconds) {
    if (!battle_) return;
    // The limit is rounded up to whole frames at 60 per second: 10 seconds give 600 frames and
    // 10.01 seconds give 601. The small subtraction stops a rounding error such as 6.0000000001
    // from costing a seventh frame. The limit is compared with the battle's own frame count, so
    // frames played before this call count too.
    const auto maxFrames = static_cast<uint64_t>(std::llround(std::ceil(maxSeconds * 60.0 - 1e-9)));
    while (battleRunning() && battle_->frames() < maxFrames) StepFrame();
    if (battleRunning()) {
        // Out of time: the battle stops there, as `ragfield-sim battle` stops it.
        outcome_ = battle_->Outcome(true);
        state_ = SandboxState::Over;
        if (battleGui_) battleGui_->ShowRetry();
    }
}

// A click can come from a button in the world being stepped, and a retry destroys the battle
// world, so the work waits for AfterFrame.
void PlacementSandbox::RequestStart() { startAsked_ = true; }
void PlacementSandbox::RequestRetry() { retryAsked_ = true; }

// Turns the placed armies into a battle. Nothing changes if either side is empty. Otherwise the
// placement tools are put away, the units are spawned into the registry and copied to a file, and
// a new session is made and checked before it becomes battle_. If any check fails, the armies are
// put back and the reason is shown.
void PlacementSandbox::Start() {
    if (state_ != SandboxState::Placing) return;
    const size_t p = lm_->PlayerBotValues.size(), e = lm_->EnemyBotValues.size();
    if (p == 0 || e == 0) {
        ShowMessage(p == 0 && e == 0 ? kNeedUnits : p == 0 ? kBlueEmpty : kRedEmpty);
        return;
    }
    lm_->SetPlayerQuad(false);
    lm_->SetEnemyQuad(false);
    lm_->ClosePlayerSpritesLvL();
    lm_->CloseEnemySpritesLvL();
    lm_->CloseLevelSpritesLvL();
    if (camera_) camera_->canPlay = false;
    if (lm_->touchPanel) lm_->touchPanel->CancelTouches();
    // Empties the registry first, so that the file holds just the units the two spawn calls add.
    lm_->ResetBotList();
    lm_->SpawnPlayerArmy();
    lm_->SpawnEnemyArmy();
    // The registry, in order, becomes the battle file; its units leave the placement field.
    sim::BattleFile file;
    file.seed = seed_;
    for (const auto& [name, info] : lm_->bots) {
        (info->isPlayer ? file.blue : file.red).push_back(UnitOf(*info));
        info->unitObject->SetActive(false);
    }
    lm_->ResetBotList();

    // Run the file's own text, as `ragfield-sim battle` would read it.
    auto parsed = sim::ParseBattleFile(sim::BattleFileText(file), sim::FieldLimits{}, nullptr);
    std::unique_ptr<sim::SimSession> session = parsed.value ? NewSession(parsed.value->seed) : nullptr;
    // The tests run in this order because a failed parse leaves session null: the parse error
    // comes first, then the session's own error, and only a working session is asked to check the
    // placement.
    std::string problem = !parsed.value ? parsed.error : !session->ok() ? session->error() : session->CheckPlacement(*parsed.value);
    if (!problem.empty()) {
        state_ = SandboxState::Over;  // Retry puts the armies back
        Retry();
        // Shown after the retry has rebuilt the placement, so the message appears on the screen
        // the player is returned to.
        ShowMessage("Cannot start: " + problem);
        return;
    }
    battle_ = std::move(session);
    // Kept for CurrentFile, which returns this copy while a battle is running or over.
    battleFile_ = *parsed.value;
    outcome_.reset();
    World& w = battle_->world();
    battleGui_ = &Battle_Gui::Build(w, RootCanvas(w, "Battle Canvas"));
    battleGui_->restart_Btn->onClick.AddListener([this] { RequestRetry(); });
    auto& mapping = w.CreateObject("DesktopMapping").AddComponent<DesktopMapping>();
    if (GameObject* go = w.FindWithTag("GameController")) mapping.gameController = go->GetComponent<GameController>();
    if (GameObject* go = w.FindWithTag("Ui_Manager")) mapping.ui_Manager = go->GetComponent<Ui_Manager>();
    mapping.field = w.Find("DetectTap");
    mapping.onBack = [this] { RequestRetry(); };
    state_ = SandboxState::Battle;
    ShowMessage("");
    if (settings_.onBattleWorld) settings_.onBattleWorld(w);
    // Comes last, so the battle screen, the key mapping and the onBattleWorld hook are all in
    // place before the fight begins.
    battle_->StartBattle(*battleFile_);
}

// Drops the battle and makes the placement world current again without standing the armies up:
// Retry does that from the records, while LoadText replaces them.
void PlacementSandbox::BackToPlacement() {
    // The device side lets go of the battle world before it goes.
    if (settings_.attach) settings_.attach(placement_->world());
    battle_.reset();
    // The screen belonged to the world just destroyed, so its pointer goes with it.
    battleGui_ = nullptr;
    state_ = SandboxState::Placing;
    // Troop templates (for new pool copies) and the shared managers are the placement world's again.
    auto entries = content_.roster.Entries();
    for (size_t i = 0; i < entries.size() && i < placementTemplates_.size(); ++i) entries[i].GO = placementTemplates_[i];
    UseManagersOf(placement_->world());
    if (camera_) camera_->canPlay = true;
}

// Takes effect at the next start; a battle already running keeps the seed of its own file.
void PlacementSandbox::SetSeed(uint32_t seed) {
    seed_ = seed;
    RefreshTexts();
}

// Does nothing while placing, which is why a failed start sets the state to Over before calling
// it. It also works in the middle of a battle, which is then abandoned.
void PlacementSandbox::Retry() {
    if (state_ == SandboxState::Placing) return;
    BackToPlacement();
    lm_->SetPlayerQuad(true);
    lm_->SetEnemyQuad(true);
    lm_->SpawnArmyUsedValues();
    Ui().SetAvailableTexts();
    RefreshTexts();
}

void PlacementSandbox::ResetPlaceRemoveBtn() {
    lm_->action = PlaceAction::Place;
    Ui().SetPlaceRemoveImg(PlaceAction::Place);
}

// Dereferences without a check: lm_ must be set, and its ui_Manager is filled in as the scene is
// built.
Ui_Manager& PlacementSandbox::Ui() { return *static_cast<Ui_Manager*>(lm_->ui_Manager.Get()); }

// Clears the levels, both armies and the gold counted for each side, then redraws the texts that
// depend on them. The seed stays.
void PlacementSandbox::Reset() {
    if (state_ != SandboxState::Placing) return;
    lm_->ResetLevelsArmy();
    lm_->ResetPlayerArmy();
    lm_->ResetEnemyArmy();
    Ui().ResetBlueArmyGoldCustom();
    Ui().ResetRedArmyGoldCustom();
    Ui().SetAvailableTexts();
    RefreshTexts();
}

void PlacementSandbox::Mirror() {
    if (state_ != SandboxState::Placing) return;
    lm_->MirrorArmy();
    RefreshTexts();
}

void PlacementSandbox::PlaceGroup(bool block, Vector2 from, Vector2 to, int count) {
    if (state_ != SandboxState::Placing) return;
    if (block) lm_->PlaceBlock(from, to, count);
    else lm_->PlaceLine(from, to, count);
    RefreshTexts();
}

bool PlacementSandbox::placementRequestPending() const {
    return state_ == SandboxState::Placing && lm_->touchPanel && lm_->touchPanel->isDelay;
}

// Hands over each recorded sound name once, the placement world's before the battle's. The names
// are copied out before the lists are cleared.
std::vector<std::string> PlacementSandbox::TakeSounds() {
    std::vector<std::string> out;
    for (World* w : {&placement_->world(), battleWorld()}) {
        if (!w) continue;
        GameObject* go = w->FindWithTag("Audio_Manager");
        Audio_Manager* audio = go ? go->GetComponent<Audio_Manager>() : nullptr;
        if (!audio) continue;
        for (const std::string& name : audio->sounds) out.emplace_back(name);
        audio->sounds.clear();
    }
    return out;
}

// While placing, the file is built from the current armies and seed. After that it is the file the
// battle was started from, so an export during a fight describes that fight.
sim::BattleFile PlacementSandbox::CurrentFile() const {
    if (state_ != SandboxState::Placing && battleFile_) return *battleFile_;
    sim::BattleFile f;
    f.seed = seed_;
    for (const BotInfo* info : lm_->PlayerBotValues) f.blue.push_back(UnitOf(*info));
    for (const BotInfo* info : lm_->EnemyBotValues) f.red.push_back(UnitOf(*info));
    return f;
}

bool PlacementSandbox::Export(const std::string& path, std::string& error) {
    return sim::WriteBattleFile(path, CurrentFile(), error);
}

void PlacementSandbox::ExportToDataFolder() {
    if (settings_.dataDir.empty()) {
        ShowMessage(kNoDataFolder);
        return;
    }
    std::filesystem::path folder = settings_.dataDir / "battles";
    std::error_code ec;
    // An existing folder is no error here. A failure is reported through ec, which is tested
    // before Export so that nothing is written when the folder could not be made.
    std::filesystem::create_directories(folder, ec);
    std::string path = sim::NextBattlePath(folder).string(), error;
    if (ec || !Export(path, error)) {
        ShowMessage("Export failed: " + (ec ? folder.string() + ": " + ec.message() : error));
        return;
    }
    ShowMessage("Exported " + path);
    if (onExported) onExported(path);
}

bool PlacementSandbox::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        error = path + ": cannot read the file";
        return false;
    }
    return LoadText(text, path, error);
}

// The text is parsed and its placement checked before anything is cleared, so a bad file leaves
// the armies, the seed and any running battle as they were.
bool PlacementSandbox::LoadText(const std::string& text, const std::string& source, std::string& error) {
    auto parsed = sim::ParseBattleFile(text, sim::FieldLimits{}, nullptr);
    std::string problem = parsed.value ? placement_->CheckPlacement(*parsed.value) : parsed.error;
    if (!problem.empty()) {
        error = source + ": " + problem;
        return false;
    }
    if (state_ != SandboxState::Placing) BackToPlacement();
    lm_->ResetLevelsArmy();
    lm_->ResetPlayerArmy();
    lm_->ResetEnemyArmy();
    // As a retry stands its records: no checks, no charge, each at the file's level (which the
    // record keeps through retries); a side over its limit takes no more.
    int32_t gold[2] = {0, 0};
    for (int side = 0; side < 2; ++side)
        for (const sim::PlacedUnit& u : side == 0 ? parsed.value->blue : parsed.value->red) {
            auto& list = side == 0 ? lm_->PlayerBotValues : lm_->EnemyBotValues;
            // The limit holds for each side on its own: a full blue army ends the blue list, and
            // red is still loaded.
            if (static_cast<int32_t>(list.size()) >= lm_->customArmyNumber) break;
            // Units stand on the ground with a heading set by their side, blue at 90 degrees and
            // red at 270, the opposite way.
            ArmyUsed used{u.troop, {u.x, 0.0f, u.z}, Quaternion::Euler(0.0f, side == 0 ? 90.0f : 270.0f, 0.0f), u.level};
            // Only units that were really placed are counted: three units priced at 100 with one
            // refused add 200.
            if (lm_->PlaceArmyUsed(used)) gold[side] += content_.roster.Get(u.troop).price;
        }
    Ui().armyBlueGoldCustom = gold[0];
    Ui().armyRedGoldCustom = gold[1];
    Ui().SetAvailableTexts();
    // The file's seed is taken over with its armies, so the next start uses both together.
    seed_ = parsed.value->seed;
    ShowMessage("");
    RefreshTexts();
    return true;
}

// An empty text clears the line. Before the screen is built the message is dropped.
void PlacementSandbox::ShowMessage(const std::string& text) {
    if (sandboxGui_) Put(sandboxGui_->message_Txt, text);
}

// Unlike ShowMessage this has no guard, so the placement screen must exist before it is called.
void PlacementSandbox::RefreshTexts() {
    setUp_->Refresh();
    Put(sandboxGui_->seed_Txt, "Seed " + std::to_string(seed_));
}

// Joins the texts without separators and keeps repeats, so the result serves as a supply of
// characters and not for display. Troop names come from the roster, while the other literals are
// listed by hand and need an entry here when a new one is added.
std::string PlacementSandbox::AllTexts(const GameContent& content) {
    std::string s = std::string(kNeedUnits) + kRedEmpty + kBlueEmpty + kNoDataFolder +
                    "Exported Export failed: Cannot start: Blue Team Won The Battle! The Battle Was A Draw! Red Team Won The "
                    "Battle! 暂停 ×0.25124 近战 远程 骑兵 重型 特殊 史诗 Melee Ranged Cavalry Heavy Special Epic Place Remove";
    for (const ArmyInspector& entry : content.roster.Entries()) s += entry.name;
    return s;
}

}  // namespace rf
