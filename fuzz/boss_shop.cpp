// The boss shop table as the game reads it: refused with one line, or accepted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "progress/BossShopFile.h"

using namespace rf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const BossShopLoadResult r = ParseBossShop(text, "boss-shop.json");
    if (!r.ok()) fuzz::RequireOneLine(r.error);
    return 0;
}
