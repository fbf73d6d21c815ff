#include "screens/PlacementSandbox.h"

#include <fstream>
#include <sstream>

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "army/Roster.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/input/InputPump.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "screens/Battle_Gui.h"
#include "screens/GuiBuilder.h"
#include "screens/Sandbox_Gui.h"
#include "screens/SetUpArmy_Gui.h"
#include "tools/sim/BattleFileText.h"
#include "tools/sim/SimSession.h"
#include "audio/AudioBattleManager.h"
#include "battle/GameController.h"
#include "screens/Ui_Manager.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfo.h"
#include "weapons/CrossPoolManager.h"
#include "weapons/Particles_Manager.h"

namespace rf {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kCustomArmyNumber = 100;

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

sim::PlacedUnit UnitOf(const BotInfo& info) {
    Vector3 p = info.unitObject->transform().position();
    return {info.armyInspector ? info.armyInspector->army : Army::None, p.x, p.z, info.statsLvL};
}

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

PlacementSandbox::PlacementSandbox(GameContent& content, SandboxSettings settings)
    : content_(content), settings_(std::move(settings)), seed_(settings_.seed) {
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
    for (const ArmyInspector& entry : content_.roster.Entries()) placementTemplates_.push_back(entry.GO);
    BuildPlacementScreen();
    RefreshTexts();
}

PlacementSandbox::~PlacementSandbox() = default;

std::unique_ptr<sim::SimSession> PlacementSandbox::NewSession(uint32_t seed) {
    const bool placing = !placement_;
    auto session = std::make_unique<sim::SimSession>(content_, seed, settings_.log, [this, placing](World& w) {
        if (placing && settings_.prefs) w.SetPreferences(settings_.prefs);
        w.system<UiSystem>().SetScreenSize(settings_.screen);  // a window's attach sets its own
        if (settings_.attach) {
            settings_.attach(w);
        } else {
            GameObject& pump = w.CreateObject("InputPump");
            pump.AddComponent<InputPump>();
            w.DontDestroyOnLoad(pump);
        }
    });
    ++frames_;  // the world's start-up frame
    if (session->ok()) SetCameraSize(session->world(), session->world().system<UiSystem>().screenSize());
    return session;
}

void PlacementSandbox::BuildPlacementScreen() {
    World& w = placement_->world();
    Canvas& canvas = RootCanvas(w, "SetUpArmy Canvas");
    // The battlefield behind the panels: a touch that no panel takes lands here.
    GameObject& field = w.CreateObject("Field_Panel", &canvas.transform());
    auto& fieldRect = field.AddComponent<Image>();
    fieldRect.color = {0, 0, 0, 0};
    fieldRect.SetFillsParent(true);

    setUp_ = &SetUpArmy_Gui::Build(w, canvas, content_.roster);
    sandboxGui_ = &Sandbox_Gui::Build(w, canvas, 180.0f);

    for (size_t i = 0; i < setUp_->army_Toggles.size(); ++i) {
        Army army = setUp_->toggleArmies[i];
        setUp_->army_Toggles[i]->onValueChanged.AddListener([this, army](bool on) {
            if (on) lm_->SetValuesArmyInspector(content_.roster.Get(army));
        });
    }
    if (Toggle* man = setUp_->ToggleOf(Army::Man)) man->SetIsOn(true);
    setUp_->startGame_Btn->onClick.AddListener([this] { RequestStart(); });
    setUp_->resetArmy_Btn->onClick.AddListener([this] { Reset(); });
    sandboxGui_->mirror_Btn->onClick.AddListener([this] { Mirror(); });
    sandboxGui_->export_Btn->onClick.AddListener([this] { ExportToDataFolder(); });
}

World& PlacementSandbox::shownWorld() { return battle_ ? battle_->world() : placement_->world(); }
World& PlacementSandbox::placementWorld() { return placement_->world(); }
World* PlacementSandbox::battleWorld() { return battle_ ? &battle_->world() : nullptr; }

int32_t PlacementSandbox::customArmyNumber() const { return kCustomArmyNumber; }

bool PlacementSandbox::battleRunning() const { return state_ == SandboxState::Battle && battle_ && !battle_->finished(); }

void PlacementSandbox::StepFrame() {
    if (state_ == SandboxState::Battle && battle_) {
        battle_->StepFrame();
        ++frames_;
        if (battle_->finished()) {
            outcome_ = battle_->Outcome();
            state_ = SandboxState::Over;
            if (battleGui_) {
                const std::string& r = outcome_->result;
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
    const auto maxFrames = static_cast<uint64_t>(std::llround(std::ceil(maxSeconds * 60.0 - 1e-9)));
    while (battleRunning() && battle_->frames() < maxFrames) StepFrame();
    if (battleRunning()) outcome_ = battle_->Outcome(true);
}

void PlacementSandbox::RequestStart() { startAsked_ = true; }
void PlacementSandbox::RequestRetry() { retryAsked_ = true; }

void PlacementSandbox::Start() {
    if (state_ != SandboxState::Placing) return;
    const size_t p = lm_->PlayerBotValues.size(), e = lm_->EnemyBotValues.size();
    if (p == 0 || e == 0) {
        ShowMessage(p == 0 && e == 0 ? kNeedUnits : p == 0 ? kBlueEmpty : kRedEmpty);
        return;
    }
    lm_->ClosePlayerSpritesLvL();
    lm_->CloseEnemySpritesLvL();
    lm_->CloseLevelSpritesLvL();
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
    std::string problem = !parsed.value ? parsed.error : !session->ok() ? session->error() : session->CheckPlacement(*parsed.value);
    if (!problem.empty()) {
        state_ = SandboxState::Over;  // Retry puts the armies back
        Retry();
        ShowMessage("Cannot start: " + problem);
        return;
    }
    battle_ = std::move(session);
    battleFile_ = *parsed.value;
    outcome_.reset();
    World& w = battle_->world();
    battleGui_ = &Battle_Gui::Build(w, RootCanvas(w, "Battle Canvas"));
    battleGui_->restart_Btn->onClick.AddListener([this] { RequestRetry(); });
    state_ = SandboxState::Battle;
    ShowMessage("");
    if (settings_.onBattleWorld) settings_.onBattleWorld(w);
    battle_->StartBattle(*battleFile_);
}

void PlacementSandbox::BackToPlacement() {
    battle_.reset();
    battleGui_ = nullptr;
    state_ = SandboxState::Placing;
    // Troop templates (for new pool copies) and the shared managers are the placement world's again.
    auto entries = content_.roster.Entries();
    for (size_t i = 0; i < entries.size() && i < placementTemplates_.size(); ++i) entries[i].GO = placementTemplates_[i];
    UseManagersOf(placement_->world());
    if (settings_.attach) settings_.attach(placement_->world());
}

void PlacementSandbox::SetSeed(uint32_t seed) {
    seed_ = seed;
    RefreshTexts();
}

void PlacementSandbox::Retry() {
    if (state_ == SandboxState::Placing) return;
    BackToPlacement();
    RefreshTexts();
}

void PlacementSandbox::Reset() {
    if (state_ != SandboxState::Placing) return;
    lm_->ResetLevelsArmy();
    lm_->ResetPlayerArmy();
    lm_->ResetEnemyArmy();
    Put(setUp_->armyBlueGold_Txt, "0");
    Put(setUp_->armyRedGold_Txt, "0");
    RefreshTexts();
}

void PlacementSandbox::Mirror() {}

void PlacementSandbox::PlaceGroup(bool block, Vector2 from, Vector2 to, int count) {}

bool PlacementSandbox::placementRequestPending() const { return false; }

std::vector<std::string> PlacementSandbox::TakeSounds() { return {}; }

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path, error);
}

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
    int32_t gold[2] = {0, 0};
    for (int side = 0; side < 2; ++side)
        for (const sim::PlacedUnit& u : side == 0 ? parsed.value->blue : parsed.value->red) {
            auto& list = side == 0 ? lm_->PlayerBotValues : lm_->EnemyBotValues;
            if (static_cast<int32_t>(list.size()) >= kCustomArmyNumber) break;
            if (lm_->PlaceUnit(u.troop, u.level, side == 0, u.x, u.z, true)) gold[side] += content_.roster.Get(u.troop).price;
        }
    Put(setUp_->armyBlueGold_Txt, std::to_string(gold[0]));
    Put(setUp_->armyRedGold_Txt, std::to_string(gold[1]));
    seed_ = parsed.value->seed;
    ShowMessage("");
    RefreshTexts();
    return true;
}

void PlacementSandbox::ShowMessage(const std::string& text) {
    if (sandboxGui_) Put(sandboxGui_->message_Txt, text);
}

void PlacementSandbox::RefreshTexts() {
    const std::string limit = std::string("/").append(std::to_string(customArmyNumber()));
    Put(setUp_->armyBlueNumber_Txt, std::to_string(lm_->PlayerBotValues.size()) + limit);
    Put(setUp_->armyRedNumber_Txt, std::to_string(lm_->EnemyBotValues.size()) + limit);
    Put(sandboxGui_->seed_Txt, "Seed " + std::to_string(seed_));
}

std::string PlacementSandbox::AllTexts(const GameContent& content) {
    std::string s = std::string(kNeedUnits) + kRedEmpty + kBlueEmpty + kNoDataFolder +
                    "Exported Export failed: Cannot start: Blue Team Won The Battle! The Battle Was A Draw! Red Team Won The "
                    "Battle! 暂停 ×0.25124 近战 远程 骑兵 重型 特殊 史诗 Melee Ranged Cavalry Heavy Special Epic Place Remove";
    for (const ArmyInspector& entry : content.roster.Entries()) s += entry.name;
    return s;
}

}  // namespace rf
