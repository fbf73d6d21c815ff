#pragma once
// Which camera shows the battlefield: the automatic battle camera, the unit-following head
// camera, the set-up camera, or none.
#include <cstdint>

namespace rf {

enum class CustomCameraType : int32_t {
    Best = 0,
    Head = 1,
    Setup = 2,
    Nothing = 3,
};

}  // namespace rf
