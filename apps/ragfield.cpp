// ragfield: the game window. `ragfield` opens the game at the main menu; `ragfield [--start]
// [--seed S] [--data-dir DIR] FILE` opens the Custom set-up with the battle file FILE placed,
// starts its battle at once with --start, runs it with seed S instead of the file's, and keeps the
// stored keys and exported battles in DIR (default: the user's data folder). Escape is Back: it
// closes what is open, resumes a paused battle and, on the main menu, quits. In battle W A S D
// (Q, E down and up) fly the battle camera, the right button looks, the wheel zooms, Space pauses
// and resumes, 1-4 choose the pace (0.25x, 1x, 2x, 4x). Battles run in fixed frames of 1/60 game
// second in a world of their own, so each ends as `ragfield-sim battle` ends on its exported file
// at any pace; the result line is printed when it is over.
// `--host FILE` answers the game's host calls from FILE (printed as they are made; F9 is the host's
// report of a watched video); `--screenshots T [--orientation O] [--auto S] [--transparent]` puts
// the store picture tool in the window (Space or the middle button takes a picture, P freezes).
#include <charconv>
#include <vector>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <ctime>
#include <random>
#include <string>

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "battle/GameController.h"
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
#include "screens/BattleWorldLink.h"
#include "screens/MainGame.h"
#include "army/ArmyInspector.h"
#include "platform/WholeFile.h"
#include "screens/Ui_Manager.h"
#include "shared/GamePortraits.h"
#include "platform/host/HostLink.h"
#include "platform/host/RecordingHost.h"
#include "tools/StartArgs.h"
#include "window/WindowScreenshots.h"
#include "tools/sim/MenuRun.h"
#include "tools/sim/ResultJson.h"
#include "tools/sim/SimSession.h"
#include "shared/ThreadsOption.h"
#include "timedemo/Timedemo.h"

namespace {

constexpr const char* kProgram = "ragfield";
constexpr const char* kUsage = "usage: ragfield [--start] [--seed S] [--data-dir DIR] [--environment NAME] [--threads N] [--content DIR] [FILE]\n"
                                "       ragfield [--host FILE] [--screenshots T [--orientation O] [--auto S] [--transparent]] ...\n"
                                "       ragfield --create-level FILE\n"
                                "       ragfield --timedemo FILE [--size WxH] [--max-seconds S] [--environment NAME] [--threads N]\n"
                                "       ragfield --menu\n"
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
    bool menu = false;                           // --menu: the menu's display fight alone
    std::string host;                            // --host: a recording host answering from the file
    std::optional<rf::WindowScreenshotsOptions> screenshots;  // --screenshots: the store picture tool
    int threads = 0;                             // --threads: worker threads (0: one per core)
};

// --screenshots T [--orientation O] [--auto S] [--transparent]: the value of one of them, checked.
std::string ScreenshotOption(WindowOptions& o, const std::string& name, const std::string& value) {
    using namespace rf;
    if (name == "--screenshots") {
        const std::optional<Resolutions> r = ResolutionNamed(value);
        if (!r) return "--screenshots: unknown target \"" + value + "\" (Icon, Icon512, Icon312x390, Feature, Android, iPhone, iPad)";
        if (!o.screenshots) o.screenshots.emplace();
        o.screenshots->resolution = *r;
        return {};
    }
    if (!o.screenshots) o.screenshots.emplace();
    if (name == "--orientation") {
        const std::optional<Orientation> orientation = OrientationNamed(value);
        if (!orientation) return "--orientation: unknown orientation \"" + value + "\" (Portrait, Landscape)";
        o.screenshots->orientation = *orientation;
        return {};
    }
    float seconds = 0.0f;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (ec != std::errc() || p != value.data() + value.size() || !(seconds > 0.0f) || seconds > 3600.0f)
        return "--auto: expected seconds of game time above 0, at most 3600, got \"" + value + "\"";
    o.screenshots->autoSeconds = seconds;
    return {};
}

// The machine's local wall clock, for the dates the stored progress records.
rf::DateTime LocalNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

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

// `ragfield --menu`: the main menu's display fight alone in the window, looping.
int ShowMenuFight(rf::GameContent& content) {
    using namespace rf;
    if (std::string why = MissingDisplayReason(); !why.empty()) return Fail(2, why);
    std::string error;
    std::unique_ptr<DesktopApp> app = DesktopApp::Create({}, error);
    if (!app) return Fail(1, "cannot open a window: " + error);
    sim::MenuRun run(content, false, [&](World& w) { app->Attach(w); });
    if (!run.ok()) return Fail(1, run.error());
    run.FrameTheFight();
    long frames = 0;
    app->Run([&](float) { run.Run(static_cast<double>(++frames) / 60.0); });
    if (app->audio()) app->audio()->Attach(nullptr);
    return 0;
}

int RunGame(int argc, char** argv) {
    using namespace rf;
    if (argc > 1 && std::string(argv[1]) == "--timedemo") return RunTimedemo(std::vector<std::string>(argv + 2, argv + argc));
    WindowOptions o;
    bool screenshotsAsked = false, transparent = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage
                      << "Opens the game at the main menu, or the Custom set-up with the battle file FILE placed; see the top of\n"
                         "apps/ragfield.cpp or README.md "
                         "for the controls.\n";
            return 0;
        } else if (a == "--start") {
            o.start = true;
        } else if (a == "--menu") {
            o.menu = true;
        } else if (a == "--transparent") {
            transparent = true;
        } else if (a == "--host" || a == "--screenshots" || a == "--orientation" || a == "--auto") {
            if (i + 1 >= argc) return Fail(2, a + " needs a value");
            const std::string v = argv[++i];
            if (a == "--host") {
                if (v.empty()) return Fail(2, "--host needs a file name");
                o.host = v;
                continue;
            }
            screenshotsAsked |= a == "--screenshots";
            if (std::string e = ScreenshotOption(o, a, v); !e.empty()) return Fail(2, e);
        } else if (a == "--seed" || a == "--data-dir" || a == "--create-level" || a == "--environment" || a == "--threads") {
            if (i + 1 >= argc) return Fail(2, a + " needs a value");
            std::string v = argv[++i];
            if (a == "--threads") {
                if (std::string why = rf::app::ParseThreads(v, o.threads); !why.empty()) return Fail(2, why);
                continue;
            }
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
    if ((o.screenshots || transparent) && !screenshotsAsked) return Fail(2, "--orientation, --auto and --transparent need --screenshots T");
    if (o.screenshots) o.screenshots->transparent = transparent;

    // --host: the game's calls go to a recording host answering from the file (checked before
    // anything opens, as every file the caller names is).
    std::unique_ptr<RecordingHost> host;
    if (!o.host.empty()) {
        RecordingHostLoad loaded = LoadRecordingHost(o.host);
        if (!loaded.host) return Fail(2, loaded.error);
        host = std::move(loaded.host);
    }

    DataErrors dataErrors;
    std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultDataDir(), dataErrors);
    if (!content) return Fail(ContentNamedByUser() ? 2 : 1, dataErrors.lines.empty() ? "cannot load the game data" : dataErrors.lines.front());
    const std::unique_ptr<rf::WorkerPool> workers = rf::app::MakeWorkers(o.threads);
    content->workers = workers.get();
    if (!o.createLevel.empty()) return AuthorLevel(*content, o.createLevel);
    if (o.menu) return ShowMenuFight(*content);

    GameData data;
    std::string error;
    if (!LoadGameData(*content, data, error)) return Fail(1, error);
    std::string fileText;
    if (!o.file.empty() && !ReadWholeFile(o.file, fileText)) return Fail(2, o.file + ": cannot read the file");

    if (std::string why = MissingDisplayReason(); !why.empty()) return Fail(2, why);
    std::unique_ptr<DesktopApp> app = DesktopApp::Create({}, error);
    if (!app) return Fail(1, "cannot open a window: " + error);
    if (!app->audioError().empty()) std::cerr << kProgram << ": no sound (" << app->audioError() << "), playing silently\n";

    const std::filesystem::path dataDir = o.dataDir.empty() ? PreferenceStore::DefaultFile().parent_path() : std::filesystem::path(o.dataDir);
    PreferenceStore prefs(dataDir / "prefs.json");

    MainGameSettings settings;
    settings.seed = o.seed.value_or(std::random_device{}());
    settings.screen = {static_cast<float>(app->width() > 0 ? app->width() : 1280), static_cast<float>(app->height() > 0 ? app->height() : 720)};
    settings.prefs = &prefs;
    settings.dataDir = dataDir;
    settings.levels = &data.levels;
    settings.bosses = &data.bosses;
    settings.now = LocalNow();
    settings.attach = [&](World& w) { app->Attach(w); };
    settings.tutorial = &data.tutorial;
    settings.host = host.get();
    settings.hostConfig = data.host;
    // The loading scene's portraits step: the portraits are drawn once, the screens' texts (and
    // the roster's names) go into the font atlas before the menu shows; the store picture tool
    // draws through an interface drawer of its own, which gets the same.
    bool portraitsDrawn = false;
    settings.prepareDrawing = [&](const std::string& literals) {
        if (!portraitsDrawn) {
            RegisterTroopPortraits(app->renderer(), app->ui(), *content);
            if (o.screenshots) RegisterTroopPortraits(app->renderer(), app->pictureUi(), *content);
        }
        portraitsDrawn = true;
        std::string glyphs = literals;
        for (const ArmyInspector& entry : content->roster.Entries()) glyphs += entry.name;
        app->ui().AddGlyphs(glyphs);
        if (o.screenshots) app->pictureUi().AddGlyphs(glyphs);
    };
    // The game starts on the health scene (skipped on the desktop), then the loading bar while
    // the main scene is built, then the menu.
    MainGame game(*content, settings);
    if (!game.ok()) return Fail(1, game.error());
    app->ui().AddGlyphs(game.literals());
    // The main scene is built anew on coming back from the tutorial: its screen flow is asked for
    // every frame.
    const auto onExported = [](const std::string& path) { std::cout << "exported " << path << std::endl; };
    std::optional<WindowScreenshots> screenshots;
    if (o.screenshots) {
        app->pictureUi().AddGlyphs(game.literals());
        screenshots.emplace(*app, game, *o.screenshots);
    }

    // FILE: once the warm-up is over the Custom set-up opens, then the file's armies are placed
    // (and started with --start).
    bool openAsked = !o.file.empty(), loadAsked = false;
    int exitCode = 0;

    double owed = 0.0;
    bool printed = false;
    Camera* shown = nullptr;
    app->Run([&](float realDt) {
        if (Ui_Manager* ui = game.screenFlow(); ui && !ui->onExported) ui->onExported = onExported;
        if (screenshots) screenshots->Follow();
        // Whole fixed frames of 1/60 s, as ragfield-sim runs them.
        owed += realDt * 60.0;
        const int frames = static_cast<int>(std::floor(owed + 1e-9));
        owed -= frames;
        for (int i = 0; i < frames; ++i) {
            game.StepFrame();
            // With --host: F9, read as the game reads its keys, is the host's report of a watched
            // video (delivered at the next frame); the host's calls are printed below.
            if (InputSystem* input = app->input(); host && input && input->GetKeyDown(Key::F9))
                game.mainWorld().system<HostLink>().Deliver("RewardNode", "RewardSuccess");
            Ui_Manager* flow = game.screenFlow();
            if (!flow) continue;  // the tutorial scene
            Ui_Manager& ui = *flow;
            if (openAsked && !ui.WarmingUp()) {
                openAsked = false;
                loadAsked = true;
                if (ui.level_Manager) ui.level_Manager->gameMode = GameMode::Custom;
                ui.OpenSetUpArmy();
            }
            if (loadAsked && ui.whichGuiIsOpen == WhichGuiIsOpen::SetUpArmy_Gui) {
                loadAsked = false;
                std::string loadError;
                if (!ui.LoadBattleText(fileText, o.file, loadError)) {
                    std::cerr << kProgram << ": " << PrintableLine(loadError) << "\n";
                    exitCode = 2;
                    app->RequestQuit();
                    return;
                }
                if (o.seed) ui.SetSeed(*o.seed);
                if (o.environment && ui.level_Manager) {
                    ui.level_Manager->customDesign = *o.environment;
                    ui.level_Manager->SetLevelDesignCustom();
                }
                if (o.start) ui.CheckCanStartGame();
            }
        }
        if (screenshots) screenshots->Report();
        if (host)
            for (const std::string& call : host->TakeCalls()) std::cout << "host " << call << std::endl;
        BattleWorldLink* link = game.activeLink();
        if (!link || !link->isOpen()) printed = false;
        if (link && link->finished() && !printed) {
            printed = true;
            std::cout << sim::ToJsonLine(link->Outcome()) << std::endl;
        }
        app->SetSceneWorld(link ? link->battleWorld() : nullptr);
        if (Camera* view = game.viewCamera(); view != shown) app->SetCamera(shown = view);
        if (!game.ok() && exitCode == 0) {
            // A scene's own data (a layout file) did not load when the scene did.
            std::cerr << kProgram << ": " << PrintableLine(game.error()) << "\n";
            exitCode = 1;
        }
        if (game.quitRequested()) app->RequestQuit();
    });
    app->SetSceneWorld(nullptr);
    // The sound device lets go of the worlds before the game takes them down.
    if (app->audio()) app->audio()->Attach(nullptr);
    prefs.Flush();
    return exitCode;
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
