#pragma once
#include <cstdint>

namespace rf {

// What a touch on the battlefield does during army set-up.
enum class PlaceAction : int32_t { Place = 0, Remove = 1 };

}  // namespace rf
