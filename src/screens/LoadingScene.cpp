#include "screens/LoadingScene.h"

#include <memory>

#include "platform/World.h"
#include "platform/ui/Image.h"

namespace rf {

void LoadingScene::Start() { StartRoutine("Loading_CR", Loading_CR()); }

Routine LoadingScene::Loading_CR() {
    std::shared_ptr<SceneLoad> load = world().LoadSceneAsync(sceneName);
    if (!load) {
        world().log().Write("LoadingScene: no scene \"" + sceneName + "\" to load");
        co_return;
    }
    load->allowSceneActivation = false;
    // The loads run at the start of each frame, this routine after them: the bar shows the steps
    // of this frame.
    for (;;) {
        if (Image* bar = loadingBar.Get()) bar->SetFillAmount(load->progress());
        if (load->progress() >= 1.0f) break;
        co_await NextFrame{};
    }
    // The next frame's load step lets the scene go live, which ends this one.
    load->allowSceneActivation = true;
}

}  // namespace rf
