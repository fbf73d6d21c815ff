// ragfield: the game window. `ragfield FILE` plays a battle file (see ragfield-sim --help for the
// format) with the battle camera; click a unit to ride with it (Escape returns), fly with W A S D
// (Q and E down and up), look with the right mouse button, zoom with the wheel, and set the pace
// with Space (pause), 1 (slow 0.25x), 2 (normal), 3 (fast 2x) and 4 (4x). The simulation runs in
// the same fixed frames of 1/60 game second as ragfield-sim; the pace only sets how many run per
// real second, so the battle reaches the result ragfield-sim prints for the same file.
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "army/LevelsFile.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "progress/BossShopFile.h"
#include "progress/DateTime.h"
#include "battle/GameController.h"
#include "cameras/Camera_Best.h"
#include "cameras/Camera_Head.h"
#include "platform/Camera.h"
#include "platform/World.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/input/InputSystem.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/Ui_Manager.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimSession.h"

namespace {

constexpr const char* kProgram = "ragfield";

// The machine's local wall-clock time: only the date a fresh install records.
rf::DateTime LocalNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int Fail(int code, const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n";
    return code;
}

rf::Text& AddText(rf::World& world, rf::Transform& canvas, const char* name, rf::Vector2 pivot, rf::Vector2 position, int size) {
    rf::GameObject& go = world.CreateObject(name, &canvas);
    auto& text = go.AddComponent<rf::Text>();
    text.SetSize({1200, 80});
    text.SetPivot(pivot);
    text.SetLocalPosition(position);
    text.fontSize = size;
    return text;
}

// Level authoring on an empty battlefield: the army manager's authoring operations driven by the
// mouse and keys, the red army written with CreateLevel.
int AuthorLevel(const std::string& target) {
    using namespace rf;
    DataErrors dataErrors;
    std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultDataDir(), dataErrors);
    if (!content) return Fail(1, dataErrors.lines.empty() ? "cannot load the game data" : dataErrors.lines.front());
    std::string error;
    std::unique_ptr<DesktopApp> app = DesktopApp::Create({}, error);
    if (!app) return Fail(1, "cannot open a window: " + error);
    sim::SimSession session(*content, 1, false, [&](World& w) { app->Attach(w); });
    if (!session.ok()) return Fail(1, session.error());
    World& world = session.world();
    Level_Manager& lm = session.levelManager();
    lm.CreateLevels = true;
    std::vector<Army> troops;
    for (Army a : kAllArmies)
        if (content->HasTemplate(a)) troops.push_back(a);
    if (troops.empty()) return Fail(1, "no troop has a template");
    size_t pick = 0;
    lm.armyValue = troops[pick];

    GameObject& canvasObject = world.CreateObject("Authoring Screen");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280, 720});
    Text& status = AddText(world, canvasObject.transform(), "Authoring_Txt", {0, 1}, {-620, 340}, 22);
    app->Run([&](float) {
        InputSystem* input = app->input();
        if (input) {
            const bool shift = input->GetKey(Key::LeftShift) || input->GetKey(Key::RightShift);
            if (input->GetKeyDown(Key::Tab)) pick = (pick + (shift ? troops.size() - 1 : 1)) % troops.size();
            lm.armyValue = troops[pick];
            if (input->GetKeyDown(Key::L)) lm.StatsLvLSlider = static_cast<float>((static_cast<int>(lm.StatsLvLSlider) + 1) % 3);
            if (input->GetMouseButtonDown(0)) {
                Camera* cam = Camera::main(world);
                RaycastHit hit;
                if (cam && world.system<PhysicsWorld>().Raycast(cam->ScreenPointToRay(input->mousePosition()), hit, 500.0f)) {
                    GameObject& target = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
                    if (target.CompareTag("Ground")) lm.PlaceLevelArmyAt(hit.point);
                    else lm.RemoveLevelArmyUnit(&target);
                }
            }
            if (input->GetKeyDown(Key::Enter)) {
                std::string e;
                std::cout << (lm.CreateLevel(target, e) ? "wrote " + target : e) << std::endl;
            }
        }
        status.text = std::string(ArmyName(lm.armyValue)) + " L" + std::to_string(static_cast<int>(lm.StatsLvLSlider) + 1) + " - " +
                      std::to_string(lm.LevelArmyValues.size()) + " units";
        world.StepFrame(1.0f / 60.0f);
    });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace rf;
    std::string file = std::string(RAGFIELD_DATA_DIR) + "/demo-battle.json";
    std::string dataDir;  // the folder of the player's store; empty: the store's default file
    std::string createLevel;  // level authoring: the file the red army is written to
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data-dir" && i + 1 < argc) dataDir = argv[++i];
        else if (a == "--create-level" && i + 1 < argc) createLevel = argv[++i];
        else if (a.rfind("--data-dir=", 0) == 0) dataDir = a.substr(11);
        else file = a;
    }
    if (file == "--help" || file == "-h") {
        std::cout << "usage: ragfield [BATTLE.json] [--data-dir DIR]\n"
                     "       ragfield --create-level FILE\n"
                     "Level authoring: click the red half to place, click a unit to remove it, Tab picks the next\n"
                     "troop (Shift+Tab the previous), L the stat level, Enter writes the red army to FILE.\n"
                     "Plays a battle file in a window (default: the demo battle).\n"
                     "The player's progress is kept in DIR/prefs.json (default: the usual data folder).\n"
                     "Click a unit to ride with it (Escape returns). W A S D Q E fly, right mouse looks, wheel zooms;\n"
                     "Space pauses, 1 slow (0.25x), 2 normal, 3 fast (2x), 4 faster (4x).\n";
        return 0;
    }

    if (!createLevel.empty()) return AuthorLevel(createLevel);

    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(2, file + ": cannot read the file");
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = sim::ParseBattleFile(ss.str(), sim::FieldLimits{}, nullptr);
    if (!parsed.value) return Fail(2, file + ": " + parsed.error);

    DataErrors dataErrors;
    std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultDataDir(), dataErrors);
    if (!content) return Fail(1, dataErrors.lines.empty() ? "cannot load the game data" : dataErrors.lines.front());

    // The boss table; the levels are checked once the templates give their placement boxes.
    BossShopLoadResult bosses = LoadBossShop(GameContent::DefaultDataDir() / "boss-shop.json");
    if (!bosses.ok()) return Fail(1, bosses.error);

    std::string error;
    std::unique_ptr<DesktopApp> app = DesktopApp::Create({}, error);
    if (!app) return Fail(1, "cannot open a window: " + error);

    // The player's store: opened at start, flushed when the window closes.
    Log storeLog(true);
    PreferenceStore store(dataDir.empty() ? PreferenceStore::DefaultFile() : std::filesystem::path(dataDir) / "prefs.json", &storeLog);
    content->roster.BindPreferences(&store);
    LevelsContent levels;
    {
        sim::SimSession probe(*content, 1, false);
        if (!probe.ok()) return Fail(1, probe.error());
        LevelsLoadResult loaded = LoadLevels(DefaultLevelsFile(), [&probe](Army t, float x, float z) { return probe.PlacementBox(t, x, z, false); });
        if (!loaded.ok()) return Fail(1, loaded.error);
        levels = std::move(loaded.levels);
    }
    MainSceneSettings scene;
    scene.levels = &levels;
    scene.bosses = &bosses.bosses;
    scene.now = LocalNow();
    sim::SimSession session(*content, parsed.value->seed, false, [&](World& w) {
        app->Attach(w);
        w.SetPreferences(&store);
    }, scene);
    if (!session.ok()) return Fail(1, session.error());
    if (std::string e = session.CheckPlacement(*parsed.value); !e.empty()) return Fail(2, file + ": " + e);

    World& world = session.world();
    // The battle camera flies the main camera; the head camera is a camera of its own.
    Camera* mainCamera = Camera::main(world);
    auto& battleCamera = mainCamera->gameObject().AddComponent<Camera_Best>();
    battleCamera.speed = 12.0f;
    battleCamera.rotateSpeed = 0.25f;
    battleCamera.InitValues();
    battleCamera.canPlay = true;
    GameObject& headObject = world.CreateObject("Head Camera");
    auto& headCamera = headObject.AddComponent<Camera>();
    auto& headFollow = headObject.AddComponent<Camera_Head>();
    Ui_Manager* ui = world.FindWithTag("Ui_Manager")->GetComponent<Ui_Manager>();
    GameController* gc = world.FindWithTag("GameController")->GetComponent<GameController>();

    GameObject& canvasObject = world.CreateObject("Battle Screen");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280, 720});
    Text& status = AddText(world, canvasObject.transform(), "Pace_Txt", {0, 1}, {-620, 340}, 22);
    Text& result = AddText(world, canvasObject.transform(), "Result_Txt", {0.5f, 0.5f}, {0, 120}, 44);
    app->ui().AddGlyphs("暂停 ×0.25124 Blue Team Won The Battle! The Battle Was A Draw! Red Team Won The Battle!");

    session.StartBattle(*parsed.value);
    double pace = 1.0, owed = 0.0;
    bool paused = false, shown = false;
    Transform* riding = nullptr;
    app->Run([&](float realDt) {
        InputSystem* input = app->input();
        if (input) {
            if (input->GetKeyDown(Key::Space)) paused = !paused;
            if (input->GetKeyDown(Key::Num1)) pace = 0.25, paused = false;
            if (input->GetKeyDown(Key::Num2)) pace = 1.0, paused = false;
            if (input->GetKeyDown(Key::Num3)) pace = 2.0, paused = false;
            if (input->GetKeyDown(Key::Num4)) pace = 4.0, paused = false;
            if (input->backPressed() && riding) {
                riding = nullptr;
                gc->RemoveHeadCameraFromBot();
                ui->ChangeCamera(CustomCameraType::Best);
            }
            // Desktop flying and looking beside the on-screen joysticks.
            Vector3 move{(input->GetKey(Key::D) ? 1.0f : 0.0f) - (input->GetKey(Key::A) ? 1.0f : 0.0f),
                         (input->GetKey(Key::E) ? 1.0f : 0.0f) - (input->GetKey(Key::Q) ? 1.0f : 0.0f),
                         (input->GetKey(Key::W) ? 1.0f : 0.0f) - (input->GetKey(Key::S) ? 1.0f : 0.0f)};
            if (move.SqrMagnitude() > 0.0f) battleCamera.Fly(move.Normalized(), battleCamera.speed * realDt);
            if (input->mouseWheel() != 0.0f) battleCamera.Fly(Vector3::Forward(), input->mouseWheel() * 2.0f);
            if (input->GetMouseButton(2)) battleCamera.Rotate(input->mouseDelta());
            // A click on a unit hands it the head camera.
            if (input->GetMouseButtonDown(0) && !riding) {
                Camera* cam = Camera::main(world);
                RaycastHit hit;
                if (cam && world.system<PhysicsWorld>().Raycast(cam->ScreenPointToRay(input->mousePosition()), hit, 500.0f)) {
                    GameObject& target = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
                    gc->PutCameraOnBot(target.name());
                }
            }
        }
        if (!riding && ui->currentCamera == CustomCameraType::Head && ui->headCameraTarget) {
            riding = ui->headCameraTarget.Get();
            headFollow.Init(*riding);
        }
        app->SetCamera(riding ? &headCamera : nullptr);

        // Whole fixed frames only: the pace sets how many run per real second.
        if (!paused && !session.finished()) {
            owed += realDt * 60.0 * pace;
            int frames = static_cast<int>(std::floor(owed + 1e-9));
            owed -= frames;
            for (int i = 0; i < frames && session.StepFrame(); ++i) {
            }
        }
        status.text = paused ? "暂停" : (pace == 0.25 ? "×0.25" : pace == 1.0 ? "×1" : pace == 2.0 ? "×2" : "×4");
        if (session.finished() && !shown) {
            shown = true;
            sim::BattleOutcome outcome = session.Outcome();
            result.text = outcome.result == "Win"    ? "Blue Team Won The Battle!"
                          : outcome.result == "Draw" ? "The Battle Was A Draw!"
                                                     : "Red Team Won The Battle!";
            std::cout << sim::ToJsonLine(outcome) << std::endl;
        }
    });
    store.Flush();
    content->roster.BindPreferences(nullptr);
    return 0;
}
