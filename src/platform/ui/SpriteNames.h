#pragma once
// The picture names images may carry. Pictures are drawn in code by the desktop backend, so
// without a window a sprite is only a name; this list is what loaders check names against:
// - `icon/<name>` for the interface icons below;
// - `troop/<Army>` for each troop type's portrait;
// - `icon/design/<LevelDesign>` for each battlefield design's ground-and-sky swatch.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

class SpriteNames {
public:
    // The icon names without their "icon/" prefix, in the order an icon sheet shows them.
    static std::span<const std::string_view> Icons();
    // True for every name listed above.
    static bool IsKnown(std::string_view sprite);
    // Every known name: the icons, the portraits and the swatches.
    static std::vector<std::string> All();
};

}  // namespace rf
