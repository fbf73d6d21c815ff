#pragma once
// The loading scene's controller: it loads the scene `sceneName` in the background, replacing
// the loading scene, and shows the load's progress as `loadingBar`'s fill (the steps done over all
// steps). The full bar is shown for one frame before the loaded scene takes over.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace rf {

class Image;

class LoadingScene : public Behaviour<LoadingScene> {
public:
    Ref<Image> loadingBar;
    std::string sceneName = "MainScene";

    void Start() override;

private:
    Routine Loading_CR();
};

}  // namespace rf
