#pragma once
// The layout rules every holder file must keep on every screen shape, checked on a built holder
// at the world's screen size: each shown element lies inside its canvas (scroll content inside
// its view's column), no two tappable elements shown together overlap, each tap target is at
// least 44 units on its shorter side, each text fits its box at its size (measured with the
// game's font, wrapped as the drawer wraps), and each text reads against what lies behind it
// (4.5:1, or 3:1 from 26 units; a translucent background counts at its worst, over black or
// white; an outlined text is read against its dark ring, a text over nothing must be outlined).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/FontFace.h"
#include "platform/ui/Color.h"

namespace rf {

class HolderLayout;
class Text;

class LayoutCheck {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* kFontFamily = "Noto Sans CJK SC Regular";  // face 2, as the drawer's atlas
    static constexpr float kMinTapTarget = 44.0f;

    // Null with `error` when the font cannot be read.
    static std::unique_ptr<LayoutCheck> Create(std::string& error);

    // Appends one line per broken rule: "<file>: <element>: <what> at <w>x<h>".
    void Check(const HolderLayout& layout, std::vector<std::string>& problems) const;

    // WCAG contrast ratio of two opaque colours (1 to 21).
    static double Contrast(Color a, Color b);
    // The lowest contrast of `fg` over `bg`, each composited as it may be shown (translucent
    // colours over black and over white).
    static double WorstContrast(Color fg, Color bg);
    // Lines `text` takes at `size` units in a box `width` wide, wrapped at spaces and between
    // Chinese characters; a word wider than the box counts as not fitting (-1).
    int LinesNeeded(std::string_view text, float size, float width) const;
    float Width(std::string_view text, float size) const;

private:
    explicit LayoutCheck(std::unique_ptr<FontFace> font) : font_(std::move(font)) {}
    std::unique_ptr<FontFace> font_;
};

}  // namespace rf
