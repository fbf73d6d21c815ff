#pragma once
// The picture names images may carry. Pictures are drawn in code by the desktop backend, so
// without a window a sprite is only a name; this list is what loaders check names against:
// - `icon/<name>` for the interface icons below;
// - `troop/<Army>` for each troop type's portrait;
// - `icon/design/<LevelDesign>` for each battlefield design's ground-and-sky swatch;
// - `My/Textrues/<age>` for the age rating plates the host bridge shows (8, 12, 16 and 18).
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

class SpriteNames {
public:
    // The icon names without their "icon/" prefix, in the order an icon sheet shows them.
    static std::span<const std::string_view> Icons();
    // The ages that have a rating plate, and a plate's picture name ("My/Textrues/12").
    static std::span<const int> AgePlates();
    static std::string AgePlateName(int age);
    // True for every name listed above.
    static bool IsKnown(std::string_view sprite);
    // Every known name: the icons, the portraits, the swatches and the age plates.
    static std::vector<std::string> All();
};

}  // namespace rf
