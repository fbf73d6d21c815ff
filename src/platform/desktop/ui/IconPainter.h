#pragma once
// The interface's icons, drawn in code (the game ships no image files): each name of
// SpriteNames::Icons() painted into a square VectorCanvas in its own colours, light glyphs meant
// for the dark panels and coloured buttons of the theme.
#include <string_view>

namespace rf {

class VectorCanvas;

class IconPainter {
public:
    // Paints the icon `name` (without "icon/"); false (nothing painted) for an unknown name.
    static bool Paint(std::string_view name, VectorCanvas& canvas);
};

}  // namespace rf
