#pragma once
// The interface's one look (data/ui/theme.json): the palette of named colours, the type sizes in
// canvas units and the corner radii of panels and buttons. Layout files name these instead of
// giving values, so a colour changes in one place.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"

namespace rf {

class Theme {
public:
    std::map<std::string, Color, std::less<>> palette;
    std::map<std::string, int, std::less<>> sizes;
    std::map<std::string, float, std::less<>> radii;

    // Null when the name is not in the palette (sizes: 0, radii: 0).
    const Color* FindColor(std::string_view name) const;
    int SizeOf(std::string_view name) const;
    float RadiusOf(std::string_view name) const;
    // A palette colour that must exist (every name the builder uses is required by the loader).
    Color ColorOf(std::string_view name) const;

    // Reads a theme file; nullopt with one line "FILE: PATH: what" in `error`. `label` is the
    // file's name in messages (the path when empty).
    static std::optional<Theme> Load(const std::filesystem::path& path, std::string& error, const std::string& label = "");
    static std::optional<Theme> Parse(std::string_view text, const std::string& label, std::string& error);

    // "#RRGGBB" or "#RRGGBBAA" (upper or lower case hex).
    static std::optional<Color> ParseColor(std::string_view text);
};

}  // namespace rf
