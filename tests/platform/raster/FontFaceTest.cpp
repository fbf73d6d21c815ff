/*
 * Renders text and rectangles into small in-memory pictures and reads the pixels back to check
 * measuring, drawing and clipping. Text is measured first, and the ink found is then compared with
 * that box. Refused fonts are recognised by the message left in the error string.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/raster/FontFace.h"
#include "platform/raster/Raster.h"

using namespace rf;

namespace {
// Read from the machine running the test; if it cannot be loaded, the drawing test stops at its
// ASSERT before the font is used.
constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Pixels of `r` inside [x0, x1) × [y0, y1) that are not white.
int InkIn(const Raster& r, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += r.Pixel(x, y) != Rgba{255, 255, 255, 255};
    return n;
}
}  // namespace

TEST(FontFace, DrawsChineseNamesInsideTheMeasuredBox) {
    std::string error;
    auto font = FontFace::Load(kCjkFont, "Noto Sans CJK SC", error);
    ASSERT_TRUE(font) << error;
    Raster r(200, 60);
    const int width = font->Measure("配重投石机", 20.0f);
    EXPECT_NEAR(width, 5 * font->Measure("配", 20.0f), 2);  // ideographs advance alike
    EXPECT_GT(width, 5 * 10);
    const int end = font->Draw(r, 10, 10, "配重投石机", 20.0f, {0, 0, 0, 255});
    EXPECT_EQ(end, 10 + width);
    EXPECT_GT(InkIn(r, 10, 10, 10 + width, 32), 100);
    // Equal counts mean no ink lies beyond the box, which is widened by 2 pixels upward and to the
    // right for glyph edges.
    EXPECT_EQ(InkIn(r, 0, 0, 200, 60), InkIn(r, 10, 8, 12 + width, 34)) << "ink outside the text's box";
    EXPECT_EQ(FontFace::CharacterCount("配重投石机"), 5);
    EXPECT_EQ(FontFace::CharacterCount("Man\xff"), 4);  // a stray byte counts once

    // Stacked text runs downward, one character a line.
    Raster column(40, 120);
    // Two characters of 20 pixels each end at y = 40; the blank check below starts at 42 to allow
    // a little overhang.
    EXPECT_EQ(font->DrawStacked(column, 20, 0, "民兵", 20.0f, {0, 0, 0, 255}), 40);
    EXPECT_GT(InkIn(column, 0, 0, 40, 20), 20);
    EXPECT_GT(InkIn(column, 0, 20, 40, 40), 20);
    EXPECT_EQ(InkIn(column, 0, 42, 40, 120), 0);
}

TEST(FontFace, AFileThatIsNoFontIsRefusedWithItsPath) {
    std::string error;
    EXPECT_FALSE(FontFace::Load("/nonexistent/font.ttc", "", error));
    EXPECT_NE(error.find("/nonexistent/font.ttc: cannot read"), std::string::npos) << error;
    const auto self = std::filesystem::temp_directory_path() / "ragfield-not-a-font.ttf";
    { std::FILE* f = std::fopen(self.c_str(), "wb"); std::fputs("just some text, not a font", f); std::fclose(f); }
    EXPECT_FALSE(FontFace::Load(self.string(), "", error));
    EXPECT_NE(error.find("not a TrueType or OpenType font"), std::string::npos) << error;
    std::filesystem::remove(self);
}

TEST(Raster, DrawingClipsToThePicture) {
    Raster r(4, 3, {0, 0, 0, 255});
    r.FillRect(-2, -2, 4, 4, {255, 0, 0, 255});  // covers (0..1, 0..1) only
    EXPECT_EQ(r.Pixel(1, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(r.Pixel(2, 1), (Rgba{0, 0, 0, 255}));
    r.Blend(3, 2, {255, 255, 255, 255}, 128);
    // 128/255 of white over black: 255 * 128 / 255 = 128.
    EXPECT_EQ(r.Pixel(3, 2).r, 128);
    r.Blend(9, 9, {255, 255, 255, 255}, 255);  // outside: nothing happens
    // An outside read gives transparent black, which differs from the opaque black background.
    EXPECT_EQ(r.Pixel(9, 9), (Rgba{0, 0, 0, 0}));
}
