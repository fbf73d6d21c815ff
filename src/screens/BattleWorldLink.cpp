#include "screens/BattleWorldLink.h"

#include "tools/sim/BattleDesign.h"

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "cameras/TapManager.h"
#include "platform/World.h"
#include "screens/Ui_Manager.h"
#include "tools/sim/BattleFileText.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"
#include "units/SharedManagers.h"

namespace rf {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void SaveTemplates(const GameContent& content, std::vector<Ref<GameObject>>& out) {
    out.clear();
    for (const ArmyInspector& entry : content.roster.Entries()) out.push_back(entry.GO);
}

void PutTemplates(GameContent& content, const std::vector<Ref<GameObject>>& from) {
    auto entries = content.roster.Entries();
    for (size_t i = 0; i < entries.size() && i < from.size(); ++i) entries[i].GO = from[i];
}
}  // namespace

BattleWorldLink::BattleWorldLink() = default;
BattleWorldLink::~BattleWorldLink() = default;
BattleWorldLink::BattleWorldLink(const BattleWorldLink& o)
    : Behaviour(o), content(o.content), log(o.log), ui_Manager(o.ui_Manager), audio_Manager(o.audio_Manager),
      onBattleWorld(o.onBattleWorld) {}

void BattleWorldLink::Awake() {
    if (GameObject* go = world().FindWithTag("GameController")) mainController_ = go->GetComponent<GameController>();
    // The main world was built just now: the roster's templates are its own.
    if (content) SaveTemplates(*content, mainTemplates_);
}

World* BattleWorldLink::battleWorld() { return session_ ? &session_->world() : nullptr; }

GameController* BattleWorldLink::Open(const sim::BattleFile& file, std::string& error) {
    sim::LevelBattleFile f;
    f.battle = file;
    return Open(f, error);
}

GameController* BattleWorldLink::Open(const sim::LevelBattleFile& file, std::string& error) {
    Close();
    if (!content) {
        error = "no game content to build a battle world from";
        return nullptr;
    }
    // The file's own text is what runs, as `ragfield-sim battle` would read it.
    auto parsed = sim::ParseLevelBattleFile(sim::BattleFileText(file), sim::FieldLimits{}, nullptr, levels);
    if (!parsed.value) {
        error = parsed.error;
        return nullptr;
    }
    MainSceneSettings scene;
    scene.levels = levels;
    // Only the design it is fought on, built before the battle's clock starts.
    if (onDesigns)
        scene.environments.battleDesign = levels ? sim::ChooseBattleDesign("", &*parsed.value, *levels)
                                                 : parsed.value->battle.environment.value_or(LevelDesign::Forest);
    auto session = std::make_unique<sim::SimSession>(*content, parsed.value->battle.seed, log, onBattleWorld, scene);
    std::string problem = !session->ok() ? session->error() : session->CheckPlacement(parsed.value->battle);
    SaveTemplates(*content, battleTemplates_);
    if (!problem.empty()) {
        error = problem;
        session.reset();
        UseMainWorld();
        return nullptr;
    }
    session_ = std::move(session);
    file_ = *parsed.value;
    World& battle = session_->world();
    // Its reports go to the main world's screen flow and music player.
    GameController& gc = session_->controller();
    gc.ui_Manager = ui_Manager;
    gc.audioManager = audio_Manager.Get();
    Level_Manager& lm = session_->levelManager();
    lm.ui_Manager = ui_Manager;
    lm.audio_Manager = audio_Manager;
    battle.system<SharedManagers>().uiManager = ui_Manager;
    UseBattleWorld();
    if (file_.NamesLevel()) session_->PrepareLevelBattle(file_);
    else session_->PrepareBattle(file_.battle);
    UseMainWorld();
    paused_ = false;
    begun_ = false;
    owed_ = 0.0;
    if (Ui_Manager* ui = ui_Manager.Get()) {
        ui->gc = &gc;
        ui->battleWorldLink = this;
    }
    PointTap(&battle, &gc);
    return &gc;
}

void BattleWorldLink::Close() {
    if (!session_) return;
    PointTap(nullptr, mainController_.Get());
    session_.reset();
    UseMainWorld();
    if (Ui_Manager* ui = ui_Manager.Get()) ui->gc = mainController_.Get();
    paused_ = false;
    begun_ = false;
    owed_ = 0.0;
}

void BattleWorldLink::PointTap(World* units, GameController* gc) {
    if (TapManager* tap = battleTap.Get()) {
        tap->unitsWorld = units;
        tap->gameController = gc;
    }
}

void BattleWorldLink::UseBattleWorld() {
    if (!session_) return;
    PutTemplates(*content, battleTemplates_);
}

void BattleWorldLink::UseMainWorld() {
    if (content && !mainTemplates_.empty()) PutTemplates(*content, mainTemplates_);
}

void BattleWorldLink::Update() {
    if (!session_ || paused_) return;
    // Nothing of the battle runs before its controller's Begin().
    if (!begun_) begun_ = session_->controller().canPlay || session_->finished();
    if (!begun_) return;
    // The screen flow's pace: that many battle frames per main-world frame (a quarter: one every
    // fourth frame). Once the pace drops (the game over began in one of them) the rest of this
    // frame's are dropped too, so the sequence after the result runs at 1x from its first frame.
    const float pace = Pace();
    owed_ += pace;
    if (owed_ < 1.0) return;
    UseBattleWorld();
    while (owed_ >= 1.0) {
        owed_ -= 1.0;
        // After the result the world still moves (ragdolls fall, crosses rise) without counting.
        if (session_->finished()) session_->world().StepFrame(kFrame);
        else session_->StepFrame();
        if (Pace() != pace) owed_ = 0.0;
    }
    UseMainWorld();
}

float BattleWorldLink::Pace() const {
    const Ui_Manager* ui = ui_Manager.Get();
    return ui ? ui->BattlePace() : 1.0f;
}

void BattleWorldLink::OnDestroy() { Close(); }

sim::BattleOutcome BattleWorldLink::Outcome() const { return session_ ? session_->Outcome() : sim::BattleOutcome{}; }
bool BattleWorldLink::finished() const { return session_ && session_->finished(); }
uint64_t BattleWorldLink::frames() const { return session_ ? session_->frames() : 0; }

}  // namespace rf
