/*
 * Registers the two opening scenes and gathers the text their layouts contain. Registration stores
 * builder functions; the layouts are loaded from the data folder when a builder runs, so loading
 * problems appear then and not at registration. Both builders share one path that loads the
 * layout, adds the controller to its root and binds its controls.
 */
#include "screens/StartScenes.h"

#include <optional>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "screens/LoadingScene.h"
#include "screens/layout/HolderLayouts.h"
#include "screens/layout/LayoutFile.h"
#include "screens/layout/Theme.h"
#include "tools/Constant.h"
#include "tools/Health.h"

namespace rf {

namespace {

constexpr std::string_view kHealth = "Health";
constexpr std::string_view kLoading = "LoadingScene";

// Keeps the first problem: a later one, or an empty string from a successful load, does not
// replace it. With no error target, problems are dropped.
void Report(const StartScenesSettings& settings, const std::string& problem) {
    if (settings.error && settings.error->empty()) *settings.error = problem;
}

// The holder's layout built into the scene being built, its controller `C` on the root and
// bound by `bind(controller, binder)`.
template <class C, class Bind>
void BuildHolder(World& w, const StartScenesSettings& settings, std::string_view holder, Bind bind) {
    HolderLayouts layouts;
    const std::string_view names[] = {holder};
    layouts.Load(w, settings.dataDir, names);
    // If the layout did not load, no controller is added and the scene stays without one; the
    // report below still runs.
    if (HolderLayout* layout = layouts.Find(holder); layout && layout->root) {
        LayoutBinder binder = layouts.Binder(holder);
        bind(layout->root->AddComponent<C>(), binder);
    }
    // Read after binding, so that it covers binding problems as well as loading ones.
    Report(settings, layouts.error());
}

}  // namespace

// The builders hold their own copies of the settings, so the caller's object may go away. The
// error target inside is a pointer, though, and must live as long as the scenes can be built.
void RegisterStartScenes(World& world, const StartScenesSettings& settings) {
    world.RegisterScene("health", {[settings](World& w) {
        // The scene's host bridge: the notice asks it for the channel and the rights holder.
        Constant::In(w).config = settings.host;
        BuildHolder<Health>(w, settings, kHealth, [](Health& health, LayoutBinder& b) {
            GameObject* notice = nullptr;
            b.Bind("health", notice);
            health.health = notice;
            // Has to match the name the second scene is registered under below.
            health.NextScene = std::string(kLoading);
        });
    }});
    world.RegisterScene(std::string(kLoading), {[settings](World& w) {
        BuildHolder<LoadingScene>(w, settings, kLoading, [](LoadingScene& loading, LayoutBinder& b) {
            Image* bar = nullptr;
            b.Bind("loadingBar", bar);
            loading.loadingBar = bar;
        });
    }});
}

// Returns the texts of both layouts, a line break after each. It gives an empty string when the
// theme fails to load, since the layouts are read against it, and skips a layout that fails.
// Failure messages stay in the local string.
std::string StartScenesLiterals(const std::filesystem::path& dataDir) {
    std::string error;
    std::optional<Theme> theme = Theme::Load(dataDir / "ui" / "theme.json", error);
    if (!theme) return "";
    std::string out;
    for (std::string_view holder : {kHealth, kLoading}) {
        const std::optional<LayoutFile> file = LayoutFile::Load(dataDir / "ui" / (std::string(holder) + ".json"), *theme, error);
        if (file) out += file->Literals() + "\n";
    }
    return out;
}

}  // namespace rf
