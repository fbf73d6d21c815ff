/*
 * Turns a resolution and an orientation into a folder name and pixel size, and saves numbered PNG
 * pictures there. ScreenShotsManager takes a picture on a timer, a mouse button or Space;
 * TakePicture gets the size from CaptureTarget and calls WriteScreenshot, which makes the folder
 * and leaves the drawing to the `render` callback. WriteStorePng and StorePicturesJson stand apart
 * from the component: one encodes raw pixels, the other lists finished pictures.
 */
#include "tools/ScreenShotsManager.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "platform/raster/PngWriter.h"

namespace rf {

namespace {

// Indexed by the numeric value of Resolutions, so the order must follow the enum. ResolutionNamed
// and ResolutionName both repeat the count 7; a new entry has to change them as well.
constexpr const char* kResolutionNames[] = {"Icon", "Icon512", "Icon312x390", "Feature", "Android", "iPhone", "iPad"};

// XDG_DESKTOP_DIR="$HOME/Desktop" from the user's folder settings, $HOME expanded.
std::filesystem::path DesktopFromUserDirs(const std::filesystem::path& home) {
    // If the file is missing the loop reads nothing and the empty path tells the caller to fall
    // back.
    std::ifstream in(home / ".config" / "user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_DESKTOP_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // "$HOME/Desktop" leaves "/Desktop" after the cut, and relative_path makes that "Desktop".
        // Without this step the joined path would be absolute and drop `home`.
        if (value.rfind("$HOME", 0) == 0) return home / std::filesystem::path(value.substr(5)).relative_path();
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

std::optional<ScreenshotTarget> CaptureTarget(Resolutions resolution, Orientation orientation) {
    const bool portrait = orientation == Orientation::Portrait;
    const bool landscape = orientation == Orientation::Landscape;
    // The icons and Feature have one fixed size and ignore the orientation. The device sizes swap
    // width and height, and give no target when the orientation is neither of the two.
    switch (resolution) {
    case Resolutions::Icon: return ScreenshotTarget{"Icon", 1024, 1024};
    case Resolutions::Icon512: return ScreenshotTarget{"Icon512", 512, 512};
    case Resolutions::Icon312x390: return ScreenshotTarget{"Icon312x390", 312, 390};
    case Resolutions::Feature: return ScreenshotTarget{"Feature", 1024, 500};
    case Resolutions::Android:
        if (portrait) return ScreenshotTarget{"Android", 1600, 2560};
        if (landscape) return ScreenshotTarget{"Android", 2560, 1600};
        break;
    case Resolutions::iPhone:
        if (portrait) return ScreenshotTarget{"5.5 Inch", 1242, 2208};
        if (landscape) return ScreenshotTarget{"5.5 Inch", 2208, 1242};
        break;
    case Resolutions::iPad:
        if (portrait) return ScreenshotTarget{"iPad Pro", 2048, 2732};
        if (landscape) return ScreenshotTarget{"iPad Pro", 2732, 2048};
        break;
    }
    return std::nullopt;
}

std::optional<Resolutions> ResolutionNamed(std::string_view name) {
    for (int i = 0; i < 7; ++i)
        if (name == kResolutionNames[i]) return static_cast<Resolutions>(i);
    return std::nullopt;
}

std::optional<Orientation> OrientationNamed(std::string_view name) {
    if (name == "Portrait") return Orientation::Portrait;
    if (name == "Landscape") return Orientation::Landscape;
    return std::nullopt;
}

const char* ResolutionName(Resolutions resolution) {
    const int i = static_cast<int>(resolution);
    return i >= 0 && i < 7 ? kResolutionNames[i] : "?";
}

// Resolutions with a fixed size appear once, under Portrait, because Landscape would give the same
// picture. The devices appear in both, making ten entries.
const std::vector<std::pair<Resolutions, Orientation>>& AllCaptureTargets() {
    static const std::vector<std::pair<Resolutions, Orientation>> all = {
        {Resolutions::Icon, Orientation::Portrait},         {Resolutions::Icon512, Orientation::Portrait},
        {Resolutions::Icon312x390, Orientation::Portrait},  {Resolutions::Feature, Orientation::Portrait},
        {Resolutions::Android, Orientation::Portrait},      {Resolutions::Android, Orientation::Landscape},
        {Resolutions::iPhone, Orientation::Portrait},       {Resolutions::iPhone, Orientation::Landscape},
        {Resolutions::iPad, Orientation::Portrait},         {Resolutions::iPad, Orientation::Landscape},
    };
    return all;
}

// The environment variable wins, then the user's folder settings, then "Desktop" under the home
// folder. Without HOME the search starts from the current folder.
std::filesystem::path UserDesktopFolder() {
    if (const char* xdg = std::getenv("XDG_DESKTOP_DIR"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    const std::filesystem::path h = home && *home ? home : ".";
    if (std::filesystem::path fromDirs = DesktopFromUserDirs(h); !fromDirs.empty()) return fromDirs;
    return h / "Desktop";
}

const AspectRatio& ScreenShotsManager::AspectFor(Resolutions r, Orientation o) const {
    const bool portrait = o == Orientation::Portrait;
    switch (r) {
    case Resolutions::Icon: return aspectIcon;
    case Resolutions::Icon512: return aspectIcon512;
    case Resolutions::Icon312x390: return aspectIcon312x390;
    case Resolutions::Feature: return aspectFeature;
    // For the devices, any orientation other than Portrait gets the landscape ratio.
    case Resolutions::Android: return portrait ? aspectAndroidPortrait : aspectAndroidLandscape;
    case Resolutions::iPhone: return portrait ? aspectIPhonePortrait : aspectIPhoneLandscape;
    case Resolutions::iPad: return portrait ? aspectIPadPortrait : aspectIPadLandscape;
    }
    return aspectIcon;
}

std::filesystem::path ScreenShotsManager::FolderOf(Resolutions r) const {
    // Portrait is enough here, since a resolution uses the same folder in both orientations.
    const std::optional<ScreenshotTarget> t = CaptureTarget(r, Orientation::Portrait);
    return (desktopFolder.empty() ? UserDesktopFolder() : desktopFolder) / (t ? t->folder : std::string("Icon"));
}

// True while an enabled tool exists in the world, as its Update then takes Space for a picture.
bool ScreenShotsManager::TakesSpace(const World& world) {
    const ScreenShotsManager* tool = world.FindObjectOfType<ScreenShotsManager>();
    return tool && tool->enabled();
}

void ScreenShotsManager::Awake() {
    aspectGameview = AspectFor(resolution, orienation);
    // These strings are filled once; TakePicture works out its folder anew and does not read them.
    pathIcon = FolderOf(Resolutions::Icon).string();
    pathIcon512 = FolderOf(Resolutions::Icon512).string();
    pathIcon312x390 = FolderOf(Resolutions::Icon312x390).string();
    pathFeature = FolderOf(Resolutions::Feature).string();
    pathAndroid = FolderOf(Resolutions::Android).string();
    path55 = FolderOf(Resolutions::iPhone).string();
    pathiPadPro = FolderOf(Resolutions::iPad).string();
    for (const Ref<GameObject>& go : ExtraGOs)
        if (GameObject* g = go.Get()) g->SetActive(true);
}

void ScreenShotsManager::Update() {
    World& w = world();
    GameClock& clock = w.clock();
    if (auto_) {
        tempTime += clock.deltaTime();
        if (tempTime >= time) {
            // Restarts from zero, dropping the excess: with time = 1 and frames of 0.4 s the
            // picture comes at 1.2 s, and the next count starts at 0. Pictures are thus never
            // closer than `time`, but may be further apart.
            tempTime = 0.0f;
            TakePicture();
        }
    }
    const InputSystem* in = w.findSystem<InputSystem>();
    if (!in) return;
    if (in->GetMouseButtonDown(2) || in->GetKeyDown(Key::Space)) TakePicture();
    if (in->GetKeyDown(Key::P)) {
        // Switches only between exactly 1 and 0, so a game running at another speed, such as 0.5,
        // is left alone.
        if (clock.timeScale() == 1.0f) clock.SetTimeScale(0.0f);
        else if (clock.timeScale() == 0.0f) clock.SetTimeScale(1.0f);
    }
}

bool ScreenShotsManager::TakePicture() {
    const std::optional<ScreenshotTarget> target = CaptureTarget(resolution, orienation);
    if (!target) return false;
    const std::string path = WriteScreenshot(desktopFolder.empty() ? UserDesktopFolder() : desktopFolder, *target,
                                             screenShotsNumber, isTransparent, render, lastError);
    // The number advances only after a success, so a failed picture leaves no gap and the next try
    // uses the same name.
    if (path.empty()) return false;
    screenshot = std::filesystem::path(path).filename().string();
    world().log().Write("Screenshot_" + std::to_string(screenShotsNumber) + "  was taken");
    written.push_back(path);
    ++screenShotsNumber;
    return true;
}

std::string WriteScreenshot(const std::filesystem::path& desktop, const ScreenshotTarget& target, int32_t number,
                            bool transparent, const ScreenshotRender& render, std::string& error) {
    // The name joins the folder with the separator: the picture lands inside the folder.
    const std::filesystem::path folder = desktop / target.folder;
    // A folder that already exists is not an error for create_directories; `ec` is set only when
    // it cannot be made.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": cannot make the folder (" + ec.message() + ")";
        return {};
    }
    const std::string path = (folder / ("Screenshot_" + std::to_string(number) + ".png")).string();
    std::string why;
    // An empty path is the sign of failure, with the reason in `error`. The callback is tested
    // before it is called, as calling an empty one would throw.
    if (!render || !render(target.width, target.height, transparent, path, why)) {
        error = render ? path + ": " + why : "nothing draws pictures here";
        return {};
    }
    return path;
}

bool WriteStorePng(std::vector<uint8_t>& rgba, int width, int height, bool transparent, const std::string& path,
                   std::string& error) {
    // Widened before multiplying, so a large picture does not overflow int.
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (rgba.size() < n * 4) {
        error = "the picture is smaller than " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // Drops the alpha byte by packing the pixels inside the caller's own buffer, which is changed
    // by this. Pixel 2 moves from bytes 8-10 to 6-8; going forwards, a write never lands on a byte
    // still to be read.
    if (!transparent)
        for (size_t i = 0; i < n; ++i)
            for (size_t c = 0; c < 3; ++c) rgba[i * 3 + c] = rgba[i * 4 + c];
    return WritePng(path, rgba.data(), width, height, transparent ? 4 : 3, &error);
}

// dump() quotes and escapes the file name, so a quote or backslash in it keeps the JSON valid. An
// empty list gives {"pictures": []}.
std::string StorePicturesJson(const std::vector<StorePicture>& pictures) {
    std::string line = "{\"pictures\": [";
    for (size_t i = 0; i < pictures.size(); ++i)
        line += std::string(i ? ", " : "") + "{\"file\": " + nlohmann::json(pictures[i].file).dump() +
                ", \"width\": " + std::to_string(pictures[i].width) + ", \"height\": " + std::to_string(pictures[i].height) + "}";
    return line + "]}";
}

}  // namespace rf
