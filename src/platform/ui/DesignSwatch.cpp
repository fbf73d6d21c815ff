/*
 * Keeps one shared table of colour pairs, built on first use and indexed by the LevelDesign value
 * that a name parses to. Reads return copies, so a later replacement shows only to callers that
 * ask again.
 */
#include "platform/ui/DesignSwatch.h"

#include <array>

#include "core/LevelDesign.h"

namespace rf {

namespace {
// The rows must stay in the order of the LevelDesign values, and a new design needs its own row
// and a larger array size.
std::array<DesignSwatch, 7>& Table() {
    static std::array<DesignSwatch, 7> table = {{
        {Color::FromBytes(0x8A, 0x96, 0xA6), Color::FromBytes(0x5A, 0x60, 0x68)},  // None
        {Color::FromBytes(0x94, 0xBD, 0xEB), Color::FromBytes(0x4A, 0x86, 0x3A)},  // Forest
        {Color::FromBytes(0xC8, 0xDC, 0xF0), Color::FromBytes(0xE4, 0xEE, 0xF6)},  // Icy
        {Color::FromBytes(0x7C, 0xC8, 0xF0), Color::FromBytes(0xE0, 0xCC, 0x8E)},  // Island
        {Color::FromBytes(0x5A, 0x36, 0x30), Color::FromBytes(0x3A, 0x30, 0x2E)},  // Volcano
        {Color::FromBytes(0xA8, 0xCE, 0xEE), Color::FromBytes(0xC8, 0xB0, 0x80)},  // AncientGreece
        {Color::FromBytes(0x48, 0x38, 0x6A), Color::FromBytes(0x5C, 0x4E, 0x46)},  // Epic
    }};
    return table;
}
}  // namespace

DesignSwatch DesignSwatchOf(std::string_view design) {
    std::optional<LevelDesign> d = ParseLevelDesign(design);
    return Table()[d ? static_cast<size_t>(*d) : 0];
}

bool SetDesignSwatch(std::string_view design, DesignSwatch swatch) {
    std::optional<LevelDesign> d = ParseLevelDesign(design);
    // Stops here so that an unknown name can't overwrite row 0, the fallback for lookups.
    if (!d) return false;
    Table()[static_cast<size_t>(*d)] = swatch;
    return true;
}

}  // namespace rf
