#include "tools/sim/PlayCommand.h"

#include <algorithm>
#include <filesystem>

#include "army/GameContent.h"
#include "platform/PreferenceStore.h"
#include "platform/JsonText.h"
#include "platform/host/RecordingHost.h"
#include "platform/raster/PngWriter.h"
#include "platform/ui/UiSystem.h"
#include "screens/MainGame.h"
#include "tools/ScreenShotsManager.h"
#include "tools/sim/PlayGame.h"
#include "tools/sim/JsonDocument.h"
#include "tools/sim/PlayMainWorld.h"
#include "tools/sim/PlayRunner.h"
#include "tools/sim/PlayScript.h"
#include "tools/sim/SimOptions.h"

namespace rf::sim {

namespace {

constexpr const char* kProgram = "ragfield-sim: ";

// The ten store formats of what the game shows, each the camera and the interface laid out at
// the format's exact size, into `folder`/<format folder>/Screenshot_<n>.png.
bool TakeStorePictures(PlayPictures& pictures, PlayGame& shown, const std::string& folder, int32_t& number, std::string& line,
                       std::string& error) {
    World& interface = shown.shownWorld();
    UiSystem& ui = interface.system<UiSystem>();
    const Vector2 screen = ui.screenSize();
    std::vector<uint8_t> rgba;
    const ScreenshotRender render = [&](int w, int h, bool transparent, const std::string& path, std::string& why) {
        ui.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        const bool drawn = pictures.Draw(shown.sceneWorld(), shown.viewCamera(), interface, w, h, rgba, why);
        ui.SetScreenSize(screen);
        return drawn && WriteStorePng(rgba, w, h, transparent, path, why);
    };
    std::vector<StorePicture> written;
    for (const auto& [resolution, orientation] : AllCaptureTargets()) {
        const ScreenshotTarget target = *CaptureTarget(resolution, orientation);
        const std::string path = WriteScreenshot(folder, target, number, false, render, error);
        if (path.empty()) return false;
        ++number;
        written.push_back({std::filesystem::path(path).lexically_relative(folder).generic_string(), target.width, target.height});
    }
    line = StorePicturesJson(written);
    return true;
}

}  // namespace

bool PlayPictures::Write(const World& scene, const Camera* camera, const World& interface, int width, int height,
                         const std::string& path, std::string& error) {
    std::vector<uint8_t> rgba;
    return Draw(scene, camera, interface, width, height, rgba, error) && WritePng(path, rgba.data(), width, height, &error);
}

int RunPlay(const SimOptions& o, GameContent& content, const PlayPicturesFactory& makePictures, std::ostream& out, std::ostream& err) {
    // --host: the game's calls go to a recording host, which answers from the file (checked first,
    // as every file the caller names is).
    std::unique_ptr<RecordingHost> host;
    if (!o.host.empty()) {
        RecordingHostLoad loaded = LoadRecordingHost(o.host);
        if (!loaded.host) {
            err << kProgram << PrintableLine(loaded.error) << "\n";
            return 2;
        }
        host = std::move(loaded.host);
    }
    const std::string source = o.file == "-" ? "<stdin>" : o.file;
    std::string text;
    if (!ReadDocument(o.file, text)) {
        err << kProgram << source << ": cannot read the file\n";
        return 2;
    }
    auto script = ParsePlayScript(text, kScriptWidth, kScriptHeight);
    if (!script.value) {
        err << kProgram << source << ": " << script.error << "\n";
        return 2;
    }
    std::optional<DateTime> now = DateTime::Parse(o.now);
    if (!now) {
        err << kProgram << "--now: expected a date as 2000-01-01T00:00:00, got \"" << o.now << "\"\n";
        return 2;
    }

    // The stored progress must be able to live in the folder the caller names.
    if (!o.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.dataDir, ec);
        if (ec || !std::filesystem::is_directory(o.dataDir)) {
            err << kProgram << "--data-dir " << o.dataDir << ": cannot make the folder"
                << (ec ? ": " + ec.message() : std::string()) << "\n";
            return 2;
        }
    }

    GameData data;
    if (std::string error; !LoadGameData(content, data, error)) {
        err << kProgram << error << "\n";
        return 1;
    }

    // Pictures are drawn for --picture and for the script's store pictures.
    const bool storePictures = std::ranges::any_of(script.value->steps, [](const PlayStep& s) { return s.action == PlayAction::Screenshots; });
    std::unique_ptr<PlayPictures> pictures;
    if (!o.picture.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.picture, ec);
        if (ec) {
            err << kProgram << "--picture: cannot make the folder " << o.picture << ": " << ec.message() << "\n";
            return 2;
        }
    }
    if (!o.picture.empty() || storePictures) {
        std::string error;
        pictures = makePictures ? makePictures(error) : nullptr;
        if (!pictures) {
            err << kProgram << "cannot render pictures: " << error << "\n";
            return 1;
        }
    }

    // Without a data folder the stored keys live in memory and nothing is written.
    std::unique_ptr<PreferenceStore> prefs = o.dataDir.empty()
                                                 ? std::make_unique<PreferenceStore>()
                                                 : std::make_unique<PreferenceStore>(std::filesystem::path(o.dataDir) / "prefs.json");
    MainGameSettings settings;
    settings.seed = script.value->seed;
    settings.screen = {static_cast<float>(o.pictureWidth), static_cast<float>(o.pictureHeight)};
    settings.dataDir = o.dataDir;
    settings.prefs = prefs.get();
    settings.log = o.log;
    settings.levels = &data.levels;
    settings.bosses = &data.bosses;
    settings.tutorial = &data.tutorial;
    settings.now = *now;
    // Connected before the main world starts, so the warm-up's report of the menu reaches it.
    settings.host = host.get();
    settings.hostConfig = data.host;
    if (host && host->isTest) settings.hostConfig.isTest = *host->isTest;
    // The portraits and the screens' texts are drawn while the main scene loads.
    if (pictures)
        settings.prepareDrawing = [&pictures](const std::string& literals) {
            pictures->AddGlyphs(literals);
            pictures->DrawPortraits();
        };
    MainGame main(content, settings);
    if (!main.ok()) {
        // The game's own data (a layout file) does not load.
        err << kProgram << main.error() << "\n";
        return 1;
    }
    if (pictures) pictures->AddGlyphs(main.literals());
    PlayMainWorld game(main, prefs.get());

    PlayRunSettings run;
    run.maxSeconds = o.maxSeconds;
    run.prefs = prefs.get();
    if (host) run.hostCalls = [&host] { return host->TakeCalls(); };
    if (pictures && !o.picture.empty())
        run.picture = [&](PlayGame& shown, const std::string& label, std::string& error) {
            std::string path = (std::filesystem::path(o.picture) / (label + ".png")).string();
            return pictures->Write(shown.sceneWorld(), shown.viewCamera(), shown.shownWorld(), o.pictureWidth, o.pictureHeight,
                                   path, error);
        };
    int32_t storeNumber = 0;  // store pictures count on across the run's steps, as one tool would
    if (pictures)
        run.screenshots = [&](PlayGame& shown, const std::string& folder, std::string& line, std::string& error) {
            return TakeStorePictures(*pictures, shown, folder, storeNumber, line, error);
        };
    PlayRunner runner(game, run, out);
    std::string error;
    const bool ran = runner.Run(*script.value, error);
    prefs->Flush();
    if (!main.ok()) {
        // A scene's own data (a layout file) did not load when the scene did.
        err << kProgram << main.error() << "\n";
        return 1;
    }
    if (!ran) {
        err << kProgram << source << ": " << error << "\n";
        return runner.internalFailure() ? 1 : 2;
    }
    return 0;
}

}  // namespace rf::sim
