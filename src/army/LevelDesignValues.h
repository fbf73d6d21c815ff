#pragma once
// One battlefield design as the army manager shows it: the root its scenery is placed under, the
// set-up screen's preview picture, fog, sky, and the ground and light that go with them.
#include <array>
#include <cstdint>
#include <string>

#include "core/LevelDesign.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/render/WorldLook.h"

namespace rf {

struct LevelDesignValues {
    LevelDesign design = LevelDesign::None;
    Ref<GameObject> levelDesignGO;  // the loaded environment is placed under it
    std::string levelDesignSR;      // preview picture: "icon/design/<Name>"
    std::array<uint8_t, 4> FogColor{168, 194, 219, 255};
    float FogDensity = 0.004f;
    SkyLook skyBox;
    GroundLook ground;
    LightLook light;
};

}  // namespace rf
