#pragma once
// A developer tool for store pictures: on Space, the middle mouse button or a timer it draws the
// scene's camera and interface off screen at the exact size of the chosen store format and writes
// `<desktop>/<format folder>/Screenshot_<n>.png`, counting n on across formats. P freezes and
// unfreezes the game for posing. It takes no part in the game's logic; drawing is the desktop
// side's, handed in as `render`.
#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Camera;
class GameObject;
class World;

enum class Resolutions : int32_t { Icon = 0, Icon512 = 1, Icon312x390 = 2, Feature = 3, Android = 4, iPhone = 5, iPad = 6 };
enum class Orientation : int32_t { Portrait = 0, Landscape = 1 };

struct AspectRatio {
    int32_t width = 0;
    int32_t height = 0;
    std::string name;
};

// One store format: its folder under the desktop folder and its size in pixels.
struct ScreenshotTarget {
    std::string folder;
    int width = 0;
    int height = 0;
};

// The format of `resolution` in `orientation`; none for an orientation outside the two.
std::optional<ScreenshotTarget> CaptureTarget(Resolutions resolution, Orientation orientation);
std::optional<Resolutions> ResolutionNamed(std::string_view name);
std::optional<Orientation> OrientationNamed(std::string_view name);
const char* ResolutionName(Resolutions resolution);
// Every format in table order (phones and tablets portrait first): the order `ragfield-sim
// screenshots` numbers its pictures in.
const std::vector<std::pair<Resolutions, Orientation>>& AllCaptureTargets();

// Draws the scene at width x height (RGBA when transparent, with the sky clear) and writes the PNG
// to the path; false with a one-line error.
using ScreenshotRender = std::function<bool(int width, int height, bool transparent, const std::string& path, std::string& error)>;

// Picture `number` of `target`: `desktop`/<folder>/Screenshot_<number>.png, its folder made first.
// The path written, or empty with `error`.
std::string WriteScreenshot(const std::filesystem::path& desktop, const ScreenshotTarget& target, int32_t number,
                            bool transparent, const ScreenshotRender& render, std::string& error);
// Writes drawn RGBA rows (top down) as the store wants them: RGB, or RGBA when transparent (the
// alpha bytes are dropped in place otherwise).
bool WriteStorePng(std::vector<uint8_t>& rgba, int width, int height, bool transparent, const std::string& path,
                   std::string& error);

// One written store picture, its file relative to the folder the format folders are in.
struct StorePicture {
    std::string file;
    int width = 0;
    int height = 0;
};
// `{"pictures": [{"file": "Icon/Screenshot_0.png", "width": 1024, "height": 1024}, …]}`
std::string StorePicturesJson(const std::vector<StorePicture>& pictures);

// The user's desktop folder: XDG_DESKTOP_DIR from the environment or the user's folder settings
// (~/.config/user-dirs.dirs), else ~/Desktop.
std::filesystem::path UserDesktopFolder();

class ScreenShotsManager : public Behaviour<ScreenShotsManager> {
public:
    AspectRatio aspectIcon{1024, 1024, "Icon"};
    AspectRatio aspectIcon512{512, 512, "Icon512"};
    AspectRatio aspectIcon312x390{312, 390, "Icon312x390"};
    AspectRatio aspectFeature{1024, 500, "Feature"};
    AspectRatio aspectAndroidPortrait{1600, 2560, "Android Portrait"};
    AspectRatio aspectAndroidLandscape{2560, 1600, "Android Landscape"};
    AspectRatio aspectIPhonePortrait{9, 16, "iPhone Portrait"};
    AspectRatio aspectIPhoneLandscape{16, 9, "iPhone Landscape"};
    AspectRatio aspectIPadPortrait{3, 4, "iPad Portrait"};
    AspectRatio aspectIPadLandscape{4, 3, "iPad Pro Landscape"};
    AspectRatio aspectGameview;

    Resolutions resolution = Resolutions::Icon;
    Orientation orienation = Orientation::Portrait;
    bool isTransparent = false;
    bool auto_ = false;  // capture on a timer of `time` seconds of game time
    float time = 0.0f;
    std::vector<Ref<GameObject>> ExtraGOs;
    Ref<Camera> m_camera;
    int32_t screenShotsNumber = 0;
    float tempTime = 0.0f;
    std::string pathIcon, pathIcon512, pathIcon312x390, pathFeature, pathAndroid, path55, pathiPadPro;
    std::string screenshot;

    // Where the format folders go (set before the tool is created; empty: the user's desktop).
    std::filesystem::path desktopFolder;
    // Draws and writes the pictures (the desktop side's).
    ScreenshotRender render;
    // The pictures written so far (paths), and the last failure.
    std::vector<std::string> written;
    std::string lastError;

    // Whether a store picture tool is at work in `world`: Space is its key then, and the game's own
    // use of Space (pausing a battle) gives way.
    static bool TakesSpace(const World& world);

    void Awake() override;
    void Update() override;

    // The entry of the chosen format (by resolution and orientation, not by name).
    const AspectRatio& AspectFor(Resolutions r, Orientation o) const;
    // The folder of `resolution` under the desktop folder.
    std::filesystem::path FolderOf(Resolutions r) const;
    // Takes one picture of the chosen format; false (and no number used) when it could not be
    // written or the orientation is neither of the two.
    bool TakePicture();
};

}  // namespace rf
