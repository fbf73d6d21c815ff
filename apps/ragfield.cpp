// ragfield: the game window on the placement sandbox. `ragfield [--start] [--seed S] [--data-dir DIR]
// [FILE]` loads a battle file into the placement (FILE), starts its battle at once (--start), runs
// it with seed S instead of the file's (default 1 without a file) and keeps the stored keys and
// exported battles in DIR (default: the user's data folder). Place troops with the left button
// (Shift + drag: a line, Ctrl + drag: a block), remove with a right-button drag, zoom with the
// wheel, fly with W A S D or the arrows; R switches place/remove, Enter starts, Delete resets,
// M mirrors blue onto red, F5 exports. In battle: click a unit to ride with it (Escape returns),
// fly with W A S D (Q, E down and up), look with the right button, zoom with the wheel, set the
// pace with Space (pause), 1 (0.25x), 2 (normal), 3 (2x) and 4 (4x); Escape retries. F6 shows the
// next battlefield design (--environment NAME: the first one shown). The
// battle runs in the same fixed frames of 1/60 game second as ragfield-sim, so it ends as
// `ragfield-sim battle` ends on its exported file.
#include <charconv>
#include <vector>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "battle/GameController.h"
#include "cameras/Camera_Best.h"
#include "cameras/Camera_Head.h"
#include "platform/Camera.h"
#include "platform/JsonText.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/DisplayProbe.h"
#include "platform/desktop/audio/AudioDevice.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/Battle_Gui.h"
#include "screens/PlacementSandbox.h"
#include "screens/Ui_Manager.h"
#include "tools/StartArgs.h"
#include "tools/sim/ResultJson.h"
#include "tools/sim/SimSession.h"
#include "timedemo/Timedemo.h"

namespace {

constexpr const char* kProgram = "ragfield";
constexpr const char* kUsage = "usage: ragfield [--start] [--seed S] [--data-dir DIR] [--environment NAME] [--content DIR] [FILE]\n"
                                "       ragfield --create-level FILE\n"
                                "       ragfield --timedemo FILE [--size WxH] [--max-seconds S] [--environment NAME]\n"
                                "       ragfield --version\n";

int Fail(int code, const std::string& message) {
    std::cerr << kProgram << ": " << rf::PrintableLine(message) << "\n";
    return code;
}

struct WindowOptions {
    bool start = false;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string file;
    std::string createLevel;  // level authoring: the file the red army is written to
    std::optional<rf::LevelDesign> environment;  // the field shown (F6 cycles on)
};

// The battle world's free camera and head camera, as the window drives them.
struct BattleView {
    rf::Ref<rf::Camera_Best> battleCamera;
    rf::Ref<rf::Camera> headCamera;
    rf::Ref<rf::Camera_Head> headFollow;
    rf::Ref<rf::Transform> riding;
    bool printed = false;
};

// Level authoring on an empty battlefield: the army manager's authoring operations driven by the
// mouse and keys, the red army written with CreateLevel. Click the red half to place the chosen
// troop, click a unit to take it off, Tab (Shift+Tab) picks the troop, L the stat level, Enter
// writes the army as a `red` list to the file.
int AuthorLevel(rf::GameContent& content, const std::string& target) {
    using namespace rf;
    if (std::string why = MissingDisplayReason(); !why.empty()) return Fail(2, why);
    std::string error;
    std::unique_ptr<DesktopApp> app = DesktopApp::Create({}, error);
    if (!app) return Fail(1, "cannot open a window: " + error);
    sim::SimSession session(content, 1, false, [&](World& w) { app->Attach(w); });
    if (!session.ok()) return Fail(1, session.error());
    World& world = session.world();
    Level_Manager& lm = session.levelManager();
    lm.CreateLevels = true;
    std::vector<Army> troops;
    for (Army a : kAllArmies)
        if (content.HasTemplate(a)) troops.push_back(a);
    if (troops.empty()) return Fail(1, "no troop has a template");
    size_t pick = 0;
    lm.armyValue = troops[pick];

    GameObject& canvasObject = world.CreateObject("Authoring Screen");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280, 720});
    GameObject& statusObject = world.CreateObject("Authoring_Txt", &canvasObject.transform());
    Text& status = statusObject.AddComponent<Text>();
    status.SetSize({1200, 80});
    status.SetPivot({0, 1});
    status.SetLocalPosition({-620, 340});
    status.fontSize = 22;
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
                    GameObject& hitObject = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
                    if (hitObject.CompareTag("Ground")) lm.PlaceLevelArmyAt(hit.point);
                    else lm.RemoveLevelArmyUnit(&hitObject);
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
    if (app->audio()) app->audio()->Attach(nullptr);
    return 0;
}

}  // namespace

int RunGame(int argc, char** argv) {
    using namespace rf;
    if (argc > 1 && std::string(argv[1]) == "--timedemo") return RunTimedemo(std::vector<std::string>(argv + 2, argv + argc));
    WindowOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage
                      << "Opens the placement sandbox, with the battle file FILE placed; see the top of apps/ragfield.cpp or README.md\n"
                         "for the controls.\n";
            return 0;
        } else if (a == "--start") {
            o.start = true;
        } else if (a == "--seed" || a == "--data-dir" || a == "--create-level" || a == "--environment") {
            if (i + 1 >= argc) return Fail(2, a + " needs a value");
            std::string v = argv[++i];
            if (a == "--environment") {
                o.environment = sim::ParseBattleEnvironment(v);
                if (!o.environment) return Fail(2, "--environment: unknown environment \"" + v + "\" (" + sim::BattleEnvironmentNames() + ")");
                continue;
            }
            if (a == "--data-dir") {
                o.dataDir = v;
                continue;
            }
            if (a == "--create-level") {
                o.createLevel = v;
                continue;
            }
            uint32_t seed = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size()) return Fail(2, "--seed: expected an integer 0 ... 4294967295, got \"" + v + "\"");
            o.seed = seed;
        } else if (a.rfind("--", 0) == 0) {
            return Fail(2, "unknown option " + a + "\n" + kUsage);
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            return Fail(2, "unexpected argument \"" + a + "\"\n" + kUsage);
        }
    }

    DataErrors dataErrors;
    std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultDataDir(), dataErrors);
    if (!content) return Fail(ContentNamedByUser() ? 2 : 1, dataErrors.lines.empty() ? "cannot load the game data" : dataErrors.lines.front());
    if (!o.createLevel.empty()) return AuthorLevel(*content, o.createLevel);

    if (std::string why = MissingDisplayReason(); !why.empty()) return Fail(2, why);
    std::string error;
    std::unique_ptr<DesktopApp> app = DesktopApp::Create({}, error);
    if (!app) return Fail(1, "cannot open a window: " + error);
    if (!app->audioError().empty()) std::cerr << kProgram << ": no sound (" << app->audioError() << "), playing silently\n";

    const std::filesystem::path dataDir = o.dataDir.empty() ? PreferenceStore::DefaultFile().parent_path() : std::filesystem::path(o.dataDir);
    PreferenceStore prefs(dataDir / "prefs.json");

    BattleView view;
    SandboxSettings settings;
    settings.seed = o.seed.value_or(1);
    settings.screen = {static_cast<float>(app->width() > 0 ? app->width() : 1280), static_cast<float>(app->height() > 0 ? app->height() : 720)};
    settings.dataDir = dataDir;
    settings.prefs = &prefs;
    settings.attach = [&](World& w) { app->Attach(w); };
    settings.onBattleWorld = [&](World& w) {
        // The battle camera flies the main camera; the head camera is a camera of its own.
        view = {};
        if (Camera* main = Camera::main(w)) {
            auto& cam = main->gameObject().AddComponent<Camera_Best>();
            cam.speed = 12.0f;
            cam.rotateSpeed = 0.25f;
            cam.InitValues();
            cam.canPlay = true;
            view.battleCamera = &cam;
        }
        GameObject& head = w.CreateObject("Head Camera");
        view.headCamera = &head.AddComponent<Camera>();
        view.headFollow = &head.AddComponent<Camera_Head>();
    };
    PlacementSandbox sandbox(*content, settings);
    if (!sandbox.ok()) return Fail(1, sandbox.error());
    sandbox.onExported = [](const std::string& path) { std::cout << "exported " << path << std::endl; };
    app->ui().AddGlyphs(PlacementSandbox::AllTexts(*content));

    if (!o.file.empty() && !sandbox.Load(o.file, error)) return Fail(2, error);
    if (o.seed) sandbox.SetSeed(*o.seed);
    if (o.environment) sandbox.ShowDesign(*o.environment);
    if (o.start) sandbox.RequestStart();

    double pace = 1.0, owed = 0.0;
    bool paused = false;
    app->Run([&](float realDt) {
        InputSystem* input = app->input();
        World* battle = sandbox.battleWorld();
        if (battle && input) {
            if (input->GetKeyDown(Key::Space)) paused = !paused;
            if (input->GetKeyDown(Key::Num1)) pace = 0.25, paused = false;
            if (input->GetKeyDown(Key::Num2)) pace = 1.0, paused = false;
            if (input->GetKeyDown(Key::Num3)) pace = 2.0, paused = false;
            if (input->GetKeyDown(Key::Num4)) pace = 4.0, paused = false;
            // Desktop flying and looking beside the on-screen joysticks.
            if (Camera_Best* cam = view.battleCamera.Get(); cam && !view.riding) {
                Vector3 move{(input->GetKey(Key::D) ? 1.0f : 0.0f) - (input->GetKey(Key::A) ? 1.0f : 0.0f),
                             (input->GetKey(Key::E) ? 1.0f : 0.0f) - (input->GetKey(Key::Q) ? 1.0f : 0.0f),
                             (input->GetKey(Key::W) ? 1.0f : 0.0f) - (input->GetKey(Key::S) ? 1.0f : 0.0f)};
                if (move.SqrMagnitude() > 0.0f) cam->Fly(move.Normalized(), cam->speed * realDt);
                if (input->mouseWheel() != 0.0f) cam->Fly(Vector3::Forward(), input->mouseWheel() * 2.0f);
                if (input->GetMouseButton(1)) cam->Rotate(input->mouseDelta());
            }
        }
        // Whole fixed frames only: the pace sets how many battle frames run per real second.
        const double rate = sandbox.state() == SandboxState::Placing ? 1.0 : paused ? 0.0 : pace;
        owed += realDt * 60.0 * rate;
        int frames = static_cast<int>(std::floor(owed + 1e-9));
        owed -= frames;
        for (int i = 0; i < frames; ++i) {
            sandbox.StepFrame();
            if (sandbox.state() == SandboxState::Placing) owed = 0.0;
        }

        battle = sandbox.battleWorld();
        Camera* shown = nullptr;
        if (battle) {
            GameObject* uiObject = battle->FindWithTag("Ui_Manager");
            Ui_Manager* ui = uiObject ? uiObject->GetComponent<Ui_Manager>() : nullptr;
            const bool head = ui && ui->currentCamera == CustomCameraType::Head && ui->headCameraTarget;
            if (head && view.riding.Get() != ui->headCameraTarget.Get()) {
                view.riding = ui->headCameraTarget;
                if (Camera_Head* follow = view.headFollow.Get()) follow->Init(*view.riding);
            } else if (!head) {
                view.riding = nullptr;
            }
            if (view.riding) shown = view.headCamera.Get();
            if (Battle_Gui* gui = sandbox.battleGui(); gui && gui->pace_Txt)
                gui->pace_Txt->text = paused ? "暂停" : (pace == 0.25 ? "×0.25" : pace == 1.0 ? "×1" : pace == 2.0 ? "×2" : "×4");
            if (sandbox.state() == SandboxState::Over && !view.printed && sandbox.lastOutcome()) {
                view.printed = true;
                std::cout << sim::ToJsonLine(*sandbox.lastOutcome()) << std::endl;
            }
        }
        app->SetCamera(shown);
    });
    // The sound device lets go of the worlds before the sandbox takes them down.
    if (app->audio()) app->audio()->Attach(nullptr);
    prefs.Flush();
    return 0;
}

// --version and --content mean the same to every executable: they are taken out first, then the
// window's own options are read.
int main(int argc, char** argv) {
    using namespace rf;
    const StartArgs start = TakeStartArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (start.version) {
        std::cout << VersionLine(kProgram) << "\n";
        return 0;
    }
    if (!start.error.empty()) return Fail(2, start.error);
    std::string error;
    int code = 1;
    if (!ChooseContentFolder(start, error, code)) return Fail(code, error);
    std::vector<std::string> rest = start.rest;
    std::vector<char*> args{argv[0]};
    for (std::string& a : rest) args.push_back(a.data());
    args.push_back(nullptr);
    return RunGame(static_cast<int>(args.size() - 1), args.data());
}
