#pragma once
// A TrueType or OpenType font (a single font file or one face of a collection such as
// NotoSansCJK-Regular.ttc) that draws UTF-8 text into a Raster. Positions are pixels; y names
// the top of the text line, whose height is the pixel size asked for.
#include <memory>
#include <string>
#include <string_view>

#include "platform/raster/Raster.h"

namespace rf {

class FontFace {
public:
    // The face of `path` whose family name is `family` (the first face when `family` is empty or
    // no face has that name); null with `error` filled when the file cannot be read or parsed.
    static std::unique_ptr<FontFace> Load(const std::string& path, const std::string& family, std::string& error);
    ~FontFace();

    // Width in pixels of `text` at `pixelSize`.
    int Measure(std::string_view text, float pixelSize) const;
    // Draws `text` with its line top at y; returns the x after the last character.
    int Draw(Raster& raster, int x, int y, std::string_view text, float pixelSize, Rgba colour) const;
    // Draws `text` one character a line, each centred on `centreX`, the first line's top at y
    // (how Chinese names stand above narrow columns); returns the y below the last line.
    int DrawStacked(Raster& raster, int centreX, int y, std::string_view text, float pixelSize, Rgba colour) const;
    // Characters (not bytes) in UTF-8 `text`; malformed bytes count one each.
    static int CharacterCount(std::string_view text);

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf
