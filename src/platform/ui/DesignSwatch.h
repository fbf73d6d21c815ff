#pragma once
// The two colours that stand for a battlefield design on screen (its `icon/design/<LevelDesign>`
// swatch): its sky and its ground. Every design has plausible colours from the start; whoever
// loads the battlefield looks may replace them, so the swatches follow the fields.
#include <string_view>

#include "platform/ui/Color.h"

namespace rf {

struct DesignSwatch {
    Color sky;
    Color ground;
};

// The swatch of a design by its name ("Forest", …); a neutral one for unknown names and "None".
DesignSwatch DesignSwatchOf(std::string_view design);
// Replaces a design's colours (false for a name that is not a design).
bool SetDesignSwatch(std::string_view design, DesignSwatch swatch);

}  // namespace rf
