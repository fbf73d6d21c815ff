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
#include "tutorial/TutorialUi_Manager.h"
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

PlayMainWorld::PlayMainWorld(MainGame& game, const PreferenceStore* prefs) : game_(game), prefs_(prefs) { FitCameras(); }

// The camera in use covers the whole screen, as the window keeps the one it draws: placement and
// tap rays go through it. The rigs are switched on only as their screens open (and a scene load
// makes new ones), so this is done before every frame, not once.
void PlayMainWorld::FitCameras() {
    World& w = game_.mainWorld();
    const Vector2 screen = w.system<UiSystem>().screenSize();
    for (Camera* c : {game_.viewCamera(), Camera::main(w)})
        if (c) {
            c->pixelWidth = static_cast<int>(screen.x);
            c->pixelHeight = static_cast<int>(screen.y);
        }
}

Ui_Manager* PlayMainWorld::ui() const { return game_.screenFlow(); }
BattleWorldLink* PlayMainWorld::link() const { return game_.activeLink(); }

template <class T>
static T* Tagged(MainGame& game, const char* tag) {
    GameObject* go = game.mainWorld().FindWithTag(tag);
    return go ? go->GetComponent<T>() : nullptr;
}
Level_Manager* PlayMainWorld::lm() const { return Tagged<Level_Manager>(game_, "Level_Manager"); }
Audio_Manager* PlayMainWorld::audio() const { return Tagged<Audio_Manager>(game_, "Audio_Manager"); }

World& PlayMainWorld::shownWorld() { return game_.mainWorld(); }
World& PlayMainWorld::sceneWorld() { return game_.sceneWorld(); }
Camera* PlayMainWorld::viewCamera() { return game_.viewCamera(); }
uint64_t PlayMainWorld::frames() const { return game_.frames(); }

void PlayMainWorld::StepFrame() {
    FitCameras();
    game_.StepFrame();
    FitCameras();  // a scene loaded in this frame has new cameras
    // A battle's result is taken as it ends (a new battle is under way before it ends).
    BattleWorldLink* l = link();
    const bool finished = l && l->isOpen() && l->finished();
    if (finished && !wasFinished_) outcome_ = l->Outcome();
    wasFinished_ = finished;
}

bool PlayMainWorld::quitRequested() const { return game_.quitRequested(); }

void PlayMainWorld::RequestStart() {
    if (Ui_Manager* u = ui()) u->CheckCanStartGame();
}

// A start's fade runs, or a battle.
bool PlayMainWorld::battleRunning() const {
    const Ui_Manager* u = ui();
    const BattleWorldLink* l = link();
    return (u && u->whichGuiIsOpen == WhichGuiIsOpen::Between) || (l && l->isOpen() && !l->finished());
}

// Until the battle the start opens has ended: the last one may still be open, ended, until the
// new one replaces it.
void PlayMainWorld::RunBattle(double maxSeconds) {
    const auto maxFrames = static_cast<uint64_t>(std::llround(std::ceil(maxSeconds * 60.0 - 1e-9)));
    const uint64_t most = frames() + maxFrames + kMostStartFrames;
    bool begun = false;
    while (!quitRequested() && frames() < most) {
        BattleWorldLink* l = link();
        const bool open = l && l->isOpen();
        if (open && !l->finished()) begun = true;
        if (begun && (!open || l->finished() || l->frames() >= maxFrames)) return;
        if (!begun && !battleRunning()) return;  // no battle started
        StepFrame();
    }
}

bool PlayMainWorld::placementRequestPending() const {
    const Level_Manager* m = lm();
    return m && m->touchPanel && m->touchPanel->isDelay;
}

void PlayMainWorld::PlaceGroup(bool block, Vector2 from, Vector2 to, int count) {
    Level_Manager* m = lm();
    if (!m) return;
    if (block) m->PlaceBlock(from, to, count);
    else m->PlaceLine(from, to, count);
    if (ScreenController* screens = m->ui_Manager.Get()) screens->SetAvailableTexts();
}

// The battle file's armies while a battle is shown (no red army when it names a level), else the
// placement's.
BattleFile PlayMainWorld::CurrentFile() const {
    if (const BattleWorldLink* l = link(); l && l->isOpen()) return l->battleFile().battle;
    BattleFile f;
    const Level_Manager* m = lm();
    if (!m) return f;
    if (const Ui_Manager* u = ui()) f.seed = u->seed;
    for (const BotInfo* info : m->PlayerBotValues) f.blue.push_back(UnitOf(*info));
    for (const BotInfo* info : m->EnemyBotValues) f.red.push_back(UnitOf(*info));
    return f;
}

// As the export button writes it: the battle shown, or the placement.
bool PlayMainWorld::Export(const std::string& path, std::string& error) {
    const Ui_Manager* u = ui();
    if (!u) {
        error = inTutorial() ? "nothing to export in the tutorial" : "nothing to export before the main scene";
        return false;
    }
    const BattleWorldLink* l = link();
    const bool shown = l && l->isOpen() && u->battleFile;
    const LevelBattleFile file = shown ? *u->battleFile : u->PlacementFile();
    return WriteFileAtomically(path, BattleFileText(file), &error);
}

bool PlayMainWorld::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        error = path + ": cannot read the file";
        return false;
    }
    Ui_Manager* u = ui();
    if (!u) {
        error = path + ": battle files load on the main scene only";
        return false;
    }
    return u->LoadBattleText(text, path, error);
}

bool PlayMainWorld::inTutorial() const { return game_.mainWorld().FindObjectOfType<TutorialUi_Manager>() != nullptr; }

// The start scenes' layers are their only root canvases.
const std::vector<std::string>* PlayMainWorld::screenNames() const {
    static const std::vector<std::string> kTutorial{"TutorialSetUpArmy_Gui"};
    if (ui()) return &MainWorldHolders();
    return inTutorial() ? &kTutorial : nullptr;
}

// Before the main scene no screen owns Back: the scene shown names it.
std::string PlayMainWorld::screenName() const {
    if (const Ui_Manager* u = ui()) return ScreenName(u->whichGuiIsOpen);
    return inTutorial() ? "Tutorial" : game_.mainWorld().activeSceneName();
}

CustomCameraType PlayMainWorld::cameraType() {
    if (const Ui_Manager* u = ui()) return u->currentCamera;
    const TutorialUi_Manager* t = game_.mainWorld().FindObjectOfType<TutorialUi_Manager>();
    return t ? t->currentCamera : CustomCameraType::Nothing;
}

float PlayMainWorld::pace() const {
    const Ui_Manager* u = ui();
    return u ? u->BattlePace() : 1.0f;
}

std::optional<int32_t> PlayMainWorld::gems() const {
    // None until the main scene has made the stored keys on a first start.
    if (!prefs_ || !prefs_->HasKey("Consumables")) return std::nullopt;
    return prefs_->GetInt("Consumables");
}

std::vector<std::string> PlayMainWorld::TakeSounds() {
    std::vector<std::string> out;
    Audio_Manager* a = audio();
    if (!a) return out;
    out.swap(a->sounds);
    return out;
}

}  // namespace rf::sim
