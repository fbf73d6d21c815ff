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

void Report(const StartScenesSettings& settings, const std::string& problem) {
    if (settings.error && settings.error->empty()) *settings.error = problem;
}

}  // namespace

void RegisterStartScenes(World& world, const StartScenesSettings& settings) {
    world.RegisterScene("health", {[settings](World& w) {
        // The scene's host bridge: the notice asks it for the channel and the rights holder.
        Constant& bridge = Constant::In(w);
        bridge.config = settings.host;
        HolderLayouts layouts;
        const std::string_view names[] = {kHealth};
        layouts.Load(w, settings.dataDir, names);
        HolderLayout* layout = layouts.Find(kHealth);
        if (!layout || !layout->root) return Report(settings, layouts.error());
        Health& health = layout->root->AddComponent<Health>();
        GameObject* notice = nullptr;
        layouts.Binder(kHealth).Bind("health", notice);
        health.health = notice;
        health.NextScene = std::string(kLoading);
        Report(settings, layouts.error());
    }});
    world.RegisterScene(std::string(kLoading), {[settings](World& w) {
        HolderLayouts layouts;
        const std::string_view names[] = {kLoading};
        layouts.Load(w, settings.dataDir, names);
        HolderLayout* layout = layouts.Find(kLoading);
        if (!layout || !layout->root) return Report(settings, layouts.error());
        LoadingScene& loading = layout->root->AddComponent<LoadingScene>();
        Image* bar = nullptr;
        layouts.Binder(kLoading).Bind("loadingBar", bar);
        loading.loadingBar = bar;
        Report(settings, layouts.error());
    }});
}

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
