#include "tools/sim/PlayMainWorld.h"

#include <cmath>

#include "army/ArmyInspector.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/WholeFile.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "screens/BattleWorldLink.h"
#include "screens/MainGame.h"
#include "screens/MainWorld.h"
#include "screens/Ui_Manager.h"
#include "tools/sim/BattleFileText.h"
#include "units/BotInfo.h"

namespace rf::sim {

namespace {

constexpr uint64_t kMostStartFrames = 600;  // the start's fade and flight take about a second

const char* ScreenName(WhichGuiIsOpen w) {
    switch (w) {
        case WhichGuiIsOpen::Between: return "Between";
        case WhichGuiIsOpen::CanQuit: return "CanQuit";
        case WhichGuiIsOpen::Tutorial_Gui: return "Tutorial_Gui";
        case WhichGuiIsOpen::Settings_Gui: return "Settings_Gui";
        case WhichGuiIsOpen::SetUpArmy_Gui: return "SetUpArmy_Gui";
        case WhichGuiIsOpen::Game_Gui: return "Game_Gui";
        case WhichGuiIsOpen::Shop_Gui: return "Shop_Gui";
        case WhichGuiIsOpen::UpgradeStatsValues_Gui: return "UpgradeStatsValues_Gui";
        case WhichGuiIsOpen::MultiplayerConnect_Gui: return "MultiplayerConnect_Gui";
        case WhichGuiIsOpen::Pause_Gui: return "Pause_Gui";
        case WhichGuiIsOpen::LeaderBoard_Gui: return "LeaderBoard_Gui";
        case WhichGuiIsOpen::CloudSave_Gui: return "CloudSave_Gui";
        case WhichGuiIsOpen::InfoBoss_Gui: return "InfoBoss_Gui";
        case WhichGuiIsOpen::Message_Gui: return "Message_Gui";
    }
    return "?";
}

PlacedUnit UnitOf(const BotInfo& info) {
    const Vector3 p = info.unitObject->transform().position();
    return {info.armyInspector ? info.armyInspector->army : Army::None, p.x, p.z, info.statsLvL};
}

}  // namespace

PlayMainWorld::PlayMainWorld(MainGame& game, const PreferenceStore* prefs)
    : game_(game), prefs_(prefs), ui_(game.ui()), link_(game.link()), lm_(ui_.level_Manager), audio_(ui_.audio_Manager) {
    // Every camera covers the whole screen: placement rays go through the one in use.
    World& w = game_.mainWorld();
    const Vector2 screen = w.system<UiSystem>().screenSize();
    std::vector<GameObject*> cameras;
    w.FindObjectsWithTag("MainCamera", cameras);
    for (GameObject* go : cameras)
        if (Camera* c = go->GetComponent<Camera>()) {
            c->pixelWidth = static_cast<int>(screen.x);
            c->pixelHeight = static_cast<int>(screen.y);
        }
}

World& PlayMainWorld::shownWorld() { return game_.mainWorld(); }
World& PlayMainWorld::sceneWorld() { return game_.sceneWorld(); }
Camera* PlayMainWorld::viewCamera() { return game_.viewCamera(); }
uint64_t PlayMainWorld::frames() const { return game_.frames(); }

void PlayMainWorld::StepFrame() {
    game_.StepFrame();
    // A battle's result is taken as it ends (a new battle is under way before it ends).
    const bool finished = link_.isOpen() && link_.finished();
    if (finished && !wasFinished_) outcome_ = link_.Outcome();
    wasFinished_ = finished;
}

bool PlayMainWorld::quitRequested() const { return game_.quitRequested(); }

void PlayMainWorld::RequestStart() {
    ui_.CheckCanStartGame();
}

// A start's fade runs, or a battle.
bool PlayMainWorld::battleRunning() const {
    return ui_.whichGuiIsOpen == WhichGuiIsOpen::Between || (link_.isOpen() && !link_.finished());
}

// Until the battle the start opens has ended: the last one may still be open, ended, until the
// new one replaces it.
void PlayMainWorld::RunBattle(double maxSeconds) {
    const auto maxFrames = static_cast<uint64_t>(std::llround(std::ceil(maxSeconds * 60.0 - 1e-9)));
    const uint64_t most = frames() + maxFrames + kMostStartFrames;
    bool begun = false;
    while (!quitRequested() && frames() < most) {
        const bool open = link_.isOpen();
        if (open && !link_.finished()) begun = true;
        if (begun && (!open || link_.finished() || link_.frames() >= maxFrames)) return;
        if (!begun && ui_.whichGuiIsOpen != WhichGuiIsOpen::Between) return;  // no battle started
        StepFrame();
    }
}

bool PlayMainWorld::placementRequestPending() const {
    return lm_ && lm_->touchPanel && lm_->touchPanel->isDelay;
}

void PlayMainWorld::PlaceGroup(bool block, Vector2 from, Vector2 to, int count) {
    if (!lm_) return;
    if (block) lm_->PlaceBlock(from, to, count);
    else lm_->PlaceLine(from, to, count);
    ui_.SetAvailableTexts();
}

// The battle file's armies while a battle is shown (no red army when it names a level), else the
// placement's.
BattleFile PlayMainWorld::CurrentFile() const {
    if (link_.isOpen()) return link_.battleFile().battle;
    BattleFile f;
    if (!lm_) return f;
    f.seed = ui_.seed;
    for (const BotInfo* info : lm_->PlayerBotValues) f.blue.push_back(UnitOf(*info));
    for (const BotInfo* info : lm_->EnemyBotValues) f.red.push_back(UnitOf(*info));
    return f;
}

// As the export button writes it: the battle shown, or the placement.
bool PlayMainWorld::Export(const std::string& path, std::string& error) {
    const bool shown = link_.isOpen() && ui_.battleFile;
    const LevelBattleFile file = shown ? *ui_.battleFile : ui_.PlacementFile();
    return WriteFileAtomically(path, BattleFileText(file), &error);
}

bool PlayMainWorld::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        error = path + ": cannot read the file";
        return false;
    }
    return ui_.LoadBattleText(text, path, error);
}

const std::vector<std::string>* PlayMainWorld::screenNames() const { return &MainWorldHolders(); }

std::string PlayMainWorld::screenName() const { return ScreenName(ui_.whichGuiIsOpen); }

CustomCameraType PlayMainWorld::cameraType() { return ui_.currentCamera; }

std::optional<int32_t> PlayMainWorld::gems() const {
    if (!prefs_) return std::nullopt;
    return prefs_->GetInt("Consumables");
}

std::vector<std::string> PlayMainWorld::TakeSounds() {
    std::vector<std::string> out;
    if (!audio_) return out;
    out.swap(audio_->sounds);
    return out;
}

}  // namespace rf::sim
