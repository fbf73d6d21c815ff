// ragfield-sim: runs Ragfield battles headless and prints their result as one line of JSON.
// Exit status: 0 for a finished run, 2 for bad input or usage, 1 for an internal failure.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "army/GameContent.h"
#include "army/Roster.h"
#include "platform/Camera.h"
#include "platform/JsonText.h"
#include "platform/OutputFile.h"
#include "platform/desktop/PictureRenderer.h"
#include "army/RosterJson.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "platform/World.h"
#include "shared/GamePortraits.h"
#include "shared/ThreadsOption.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/raster/PngWriter.h"
#include "tools/ScreenShotsManager.h"
#include "tools/StartArgs.h"
#include "tools/sim/JsonDocument.h"
#include "tools/sim/PlayCommand.h"
#include "tools/sim/BattleDesign.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/MatrixCommand.h"
#include "tools/sim/MenuRun.h"
#include "tools/sim/ResultJson.h"
#include "tools/sim/SimSession.h"
#include "tools/sim/SimOptions.h"
#include "army/LevelsFile.h"
#include "progress/BossShopFile.h"
#include "tools/sim/LevelBattleFile.h"
#include "tools/sim/LevelsJson.h"
#include "tools/sim/ProgressRun.h"

namespace {

constexpr const char* kProgram = "ragfield-sim";

int UsageError(const std::string& message) {
    std::cerr << kProgram << ": " << rf::PrintableLine(message) << "\n";
    return 2;
}

bool ReadInput(const std::string& file, std::string& text, std::string& error) {
    if (rf::sim::ReadDocument(file, text)) return true;
    error = file + ": cannot read the file";
    return false;
}

// Pictures of play dumps: what the game shows, its scene under its interface.
class DesktopPlayPictures final : public rf::sim::PlayPictures {
public:
    DesktopPlayPictures(std::unique_ptr<rf::PictureRenderer> renderer, const rf::GameContent& content)
        : renderer_(std::move(renderer)), content_(content) {}
    void AddGlyphs(const std::string& text) override { renderer_->ui().AddGlyphs(text); }
    void DrawPortraits() override {
        if (portraits_) return;
        portraits_ = true;
        rf::RegisterTroopPortraits(renderer_->renderer(), renderer_->ui(), content_);
    }
    bool Draw(const rf::World& scene, const rf::Camera* camera, const rf::World& interface, int width, int height,
              std::vector<uint8_t>& rgba, std::string& error) override {
        if (renderer_->Render(scene, camera, interface, width, height, rgba)) return true;
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }

private:
    std::unique_ptr<rf::PictureRenderer> renderer_;
    const rf::GameContent& content_;
    bool portraits_ = false;
};

// The store pictures of a battle posed at --at seconds: every format (or the one named), numbered
// on across formats, each the battle camera and the interface at the format's exact size.
int RunScreenshots(rf::sim::SimSession& session, const rf::sim::LevelBattleFile& file, const rf::sim::SimOptions& o,
                   const std::string& source) {
    using namespace rf;
    if (std::string e = session.CheckPlacement(file.battle); !e.empty()) return UsageError(source + ": " + e);
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (ec || !std::filesystem::is_directory(o.out)) return UsageError("--out " + o.out + ": cannot make the folder");
    std::string error;
    std::unique_ptr<PictureRenderer> renderer = PictureRenderer::Create(error);
    if (!renderer) {
        std::cerr << kProgram << ": cannot render pictures: " << error << "\n";
        return 1;
    }
    if (file.NamesLevel()) session.StartLevelBattle(file);
    else session.StartBattle(file.battle);
    while (static_cast<double>(session.frames()) / 60.0 + 1e-9 < o.pictureAt && session.StepFrame()) {
    }

    World& world = session.world();
    GameObject& go = world.CreateObject("ScreenShots");
    go.SetActive(false);
    ScreenShotsManager& tool = go.AddComponent<ScreenShotsManager>();
    tool.desktopFolder = o.out;
    tool.isTransparent = o.transparent;
    std::vector<uint8_t> pixels;
    tool.render = [&](int w, int h, bool transparent, const std::string& path, std::string& err) {
        Camera* camera = Camera::main(world);
        if (!camera) {
            err = "the battle scene has no main camera";
            return false;
        }
        renderer->renderer().settings.transparentSky = transparent;
        if (!renderer->Render(world, *camera, w, h, pixels, true)) {
            err = "cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " picture";
            return false;
        }
        return WriteStorePng(pixels, w, h, transparent, path, err);
    };
    go.SetActive(true);

    std::vector<std::pair<Resolutions, Orientation>> targets = AllCaptureTargets();
    if (!o.target.empty())
        targets = {{*ResolutionNamed(o.target), o.orientation.empty() ? Orientation::Portrait : *OrientationNamed(o.orientation)}};
    std::vector<StorePicture> pictures;
    for (const auto& [resolution, orientation] : targets) {
        tool.resolution = resolution;
        tool.orienation = orientation;
        if (!tool.TakePicture()) {
            std::cerr << kProgram << ": " << PrintableLine(tool.lastError) << "\n";
            return 1;
        }
        const std::optional<ScreenshotTarget> t = CaptureTarget(resolution, orientation);
        pictures.push_back({std::filesystem::path(tool.written.back()).lexically_relative(o.out).generic_string(), t->width, t->height});
    }
    std::cout << StorePicturesJson(pictures) << "\n";
    return 0;
}

// Writes --picture from the world's main camera; `error` says why it could not.
void WritePicture(rf::PictureRenderer& pictures, rf::World& world, const rf::sim::SimOptions& o, std::string& error,
                  rf::Camera* from = nullptr) {
    rf::Camera* camera = from ? from : rf::Camera::main(world);
    if (!camera) error = "the scene has no main camera";
    else if (!pictures.RenderToPng(world, *camera, o.pictureWidth, o.pictureHeight, o.picture, &error) && error.empty())
        error = "cannot write " + o.picture;
}

// The pictures' renderer, or null with one line on stderr.
std::unique_ptr<rf::PictureRenderer> MakePictures() {
    std::string error;
    auto pictures = rf::PictureRenderer::Create(error);
    if (!pictures) std::cerr << kProgram << ": cannot render pictures: " << error << "\n";
    return pictures;
}

// The menu fight for --max-seconds, with a picture at --at from a camera framing the fighters.
int RunMenuCommand(rf::GameContent& content, const rf::sim::SimOptions& o) {
    using namespace rf;
    sim::MenuRun run(content, o.log);
    if (!run.ok()) {
        std::cerr << kProgram << ": " << run.error() << "\n";
        return 1;
    }
    std::unique_ptr<PictureRenderer> pictures;
    std::string pictureError;
    bool taken = false;
    auto take = [&] {
        taken = true;
        run.FrameTheFight();
        WritePicture(*pictures, run.world(), o, pictureError);
    };
    if (!o.picture.empty()) {
        if (!(pictures = MakePictures())) return 1;
        if (o.pictureAt <= 0.0) take();
    }
    const sim::MenuOutcome outcome = run.Run(o.maxSeconds, [&](long frame) {
        if (pictures && !taken && static_cast<double>(frame) / 60.0 + 1e-9 >= o.pictureAt) take();
    });
    if (pictures && !taken) take();
    std::cout << sim::ToJsonLine(outcome) << "\n";
    if (!pictureError.empty()) {
        std::cerr << kProgram << ": picture: " << PrintableLine(pictureError) << "\n";
        return 1;
    }
    return 0;
}

int Run(const std::vector<std::string>& args) {
    using namespace rf;
    using namespace rf::sim;
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.options) return UsageError(parsed.error);
    const SimOptions& o = *parsed.options;
    if (o.command == Command::Help) {
        std::cout << HelpText();
        return 0;
    }

    // A picture that could not be written is found now, not after the whole battle has run.
    if (!o.picture.empty() && (o.command == Command::Battle || o.command == Command::Balance ||
                               o.command == Command::Profile || o.command == Command::Matrix ||
                               o.command == Command::Menu)) {
        if (const std::string why = CheckOutputFile(o.picture); !why.empty()) {
            return UsageError("--picture " + o.picture + ": " + why);
        }
    }

    DataErrors dataErrors;
    std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultDataDir(), dataErrors);
    if (!content) {
        // The game's own data is broken (exit 1), or a content folder the caller named is (exit 2).
        std::cerr << kProgram << ": " << (dataErrors.lines.empty() ? "cannot load the game data" : dataErrors.lines.front()) << "\n";
        return rf::ContentNamedByUser() ? 2 : 1;
    }
    // Every battle of this run splits its per-unit work over these threads. The matrix's worker
    // processes run one each: threads do not survive the fork that makes them.
    std::unique_ptr<rf::WorkerPool> workers;
    if (o.command != Command::Matrix && o.command != Command::Roster) {
        workers = rf::app::MakeWorkers(o.threads);
        content->workers = workers.get();
    }
    if (o.command == Command::Roster) {
        std::cout << RosterJsonText(content->roster) << "\n";
        return 0;
    }
    if (o.command == Command::Matrix) return RunMatrixCommand(*content, o, std::cout);
    if (o.command == Command::Menu) return RunMenuCommand(*content, o);

    if (o.command == Command::Play)
        return RunPlay(o, *content, [&content](std::string& error) -> std::unique_ptr<PlayPictures> {
            auto renderer = PictureRenderer::Create(error);
            if (!renderer) return nullptr;
            return std::make_unique<DesktopPlayPictures>(std::move(renderer), *content);
        }, std::cout, std::cerr);

    uint32_t seed = o.seed;
    std::optional<LevelBattleFile> levelBattle;
    std::optional<BattleFile> battle;
    std::optional<BalanceFile> balance;
    std::string source;
    if (o.command == Command::Battle || o.command == Command::Balance || o.command == Command::Screenshots) {
        std::string text, error;
        const std::string file = o.file.empty() ? (GameContent::DefaultDataDir() / "demo-battle.json").string() : o.file;
        if (!ReadInput(file, text, error)) return UsageError(error);
        source = file == "-" ? "<stdin>" : file;
        if (o.command == Command::Balance) {
            auto file = ParseBalanceFile(text);
            if (!file.value) return UsageError(source + ": " + file.error);
            balance = std::move(file.value);
            seed = balance->seed;
        } else {
            // Parsed once without the placement boxes: the seed is needed to build the session.
            auto file = ParseLevelBattleFile(text, FieldLimits{}, nullptr, nullptr);
            if (!file.value) return UsageError(source + ": " + file.error);
            levelBattle = std::move(file.value);
            battle = levelBattle->battle;
            seed = battle->seed;
        }
    }

    // The levels: the game's own file (broken: exit 1) or the caller's --levels FILE (exit 2).
    // Their red units are checked against the placement boxes of the troop templates, so they
    // are read once a session has built them; the battle session is then built on them.
    LevelsContent levels;
    {
        SimSession probe(*content, seed, false);
        if (!probe.ok()) {
            std::cerr << kProgram << ": " << probe.error() << "\n";
            return 1;
        }
        const std::filesystem::path levelsFile = o.levelsFile.empty() ? DefaultLevelsFile() : std::filesystem::path(o.levelsFile);
        LevelsLoadResult loaded = LoadLevels(levelsFile, [&probe](Army troop, float x, float z) { return probe.PlacementBox(troop, x, z, false); });
        if (!loaded.ok()) {
            std::cerr << kProgram << ": " << loaded.error << "\n";
            return o.levelsFile.empty() ? 1 : 2;
        }
        levels = std::move(loaded.levels);
    }
    if (o.command == Command::Levels) {
        std::cout << LevelsJsonText(levels, content->roster) << "\n";
        return 0;
    }
    if (o.command == Command::Progress) {
        std::optional<DateTime> now = DateTime::Parse(o.now);
        if (!now) return UsageError("--now: expected a date as 2000-01-01T00:00:00, got \"" + o.now + "\"");
        BossShopLoadResult shop = LoadBossShop(std::filesystem::path(GameContent::DefaultDataDir()) / "boss-shop.json");
        if (!shop.ok()) {
            std::cerr << kProgram << ": " << shop.error << "\n";
            return 1;
        }
        std::string script, error;
        if (!o.file.empty() && !ReadInput(o.file, script, error)) return UsageError(error);
        ProgressRunResult r = RunProgress(*content, levels, shop.bosses, o.dataDir, *now, script, o.file == "-" ? "<stdin>" : o.file);
        if (!r.error.empty()) return UsageError(r.error);
        std::cout << r.line << "\n";
        return 0;
    }
    if (levelBattle && levelBattle->NamesLevel()) {
        // The number against the levels now known, then blue against the level's budgets.
        auto checked = ParseLevelBattleFile(nlohmann::json{{"seed", 0}, {"level", {{"mode", levelBattle->level.mode == GameMode::EpicLevels ? "epic" : "campaign"}, {"number", levelBattle->level.number}}}, {"blue", nlohmann::json::array()}}.dump(), FieldLimits{}, nullptr, &levels);
        if (!checked.value) return UsageError(source + ": " + checked.error);
        if (std::string e = CheckLevelBudgets(*levelBattle, levels, content->roster); !e.empty()) return UsageError(source + ": " + e);
    }

    MainSceneSettings scene;
    scene.levels = &levels;
    scene.environments.battleDesign = ChooseBattleDesign(o.environment, levelBattle ? &*levelBattle : nullptr, levels);
    SimSession session(*content, seed, o.log, nullptr, scene);
    if (!session.ok()) {
        std::cerr << kProgram << ": " << session.error() << "\n";
        return 1;
    }
    if (o.command == Command::Screenshots) return RunScreenshots(session, *levelBattle, o, source);

    // The overview: a camera high above the south edge looking down over the whole field, made
    // switched off so the battle never meets it.
    Camera* overview = nullptr;
    if (o.overview) {
        GameObject& go = session.world().CreateObject("Overview Camera");
        go.transform().SetPosition({0.0f, 125.0f, -115.0f});
        go.transform().SetRotation(Quaternion::Euler(47.0f, 0.0f, 0.0f));
        overview = &go.AddComponent<Camera>();
        go.SetActive(false);
    }
    // A picture of the battle from the battle camera at its start pose, at game time --at. Taking
    // it only reads the world, so the run prints exactly what it prints without it.
    std::unique_ptr<PictureRenderer> pictures;
    bool pictureTaken = false;
    std::string pictureError;
    auto takePicture = [&] {
        pictureTaken = true;
        WritePicture(*pictures, session.world(), o, pictureError, overview);
    };
    if (!o.picture.empty()) {
        if (!(pictures = MakePictures())) return 1;
        const double at = o.pictureAt;
        session.onFrame = [&, at](uint64_t frame) {
            if (!pictureTaken && static_cast<double>(frame) / 60.0 + 1e-9 >= at) takePicture();
        };
    }

    BattleOutcome outcome;
    if (battle) {
        if (std::string e = session.CheckPlacement(*battle); !e.empty()) return UsageError(source + ": " + e);
        outcome = levelBattle->NamesLevel() ? session.RunLevelBattle(*levelBattle, o.maxSeconds) : session.RunBattle(*battle, o.maxSeconds);
    } else if (balance) {
        if (std::string e = session.CheckTroops(*balance); !e.empty()) return UsageError(source + ": " + e);
        outcome = session.RunBalance(*balance, o.maxSeconds);
    } else {
        std::vector<Army> troops;
        for (const std::string& name : o.troops) {
            std::optional<Army> a = ParseArmy(name);
            if (!a || *a == Army::None) return UsageError("--troops: unknown troop \"" + name + "\"");
            if (!content->HasTemplate(*a)) return UsageError("--troops: troop \"" + name + "\" has no template yet");
            troops.push_back(*a);
        }
        outcome = session.RunProfile(o.count, troops, o.level, o.maxSeconds);
    }
    if (pictures && !pictureTaken) {
        std::cerr << kProgram << ": the battle ended at " << FormatSeconds(outcome.seconds) << " s, before --at "
                  << FormatSeconds(o.pictureAt) << "; the picture shows its last frame\n";
        takePicture();
    }
    std::cout << ToJsonLine(outcome) << "\n";
    if (!pictureError.empty()) {
        std::cerr << kProgram << ": picture: " << rf::PrintableLine(pictureError) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // --version and --content mean the same to every executable: taken out before the
        // command line proper is read.
        const rf::StartArgs start = rf::TakeStartArgs(std::vector<std::string>(argv + 1, argv + argc));
        if (start.version) {
            std::cout << rf::VersionLine(kProgram) << "\n";
            return 0;
        }
        if (!start.error.empty()) return UsageError(start.error);
        std::string error;
        int code = 1;
        if (!rf::ChooseContentFolder(start, error, code)) {
            std::cerr << kProgram << ": " << rf::PrintableLine(error) << "\n";
            return code;
        }
        return Run(start.rest);
    } catch (const std::exception& e) {
        std::cerr << kProgram << ": internal failure: " << rf::EscapedForMessage(e.what()) << "\n";
        return 1;
    }
}
