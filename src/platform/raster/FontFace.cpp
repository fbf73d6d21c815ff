/*
 * Loads a font file into memory and draws UTF-8 text from it with stb_truetype. Load picks the
 * face; Measure and Draw then decode the text through NextCharacter and advance a fractional pen
 * by the same widths, so measured and drawn text agree. DrawStacked builds on both, one character
 * at a time.
 */
#include "platform/raster/FontFace.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_truetype.h>

namespace rf {

struct FontFace::Impl {
    // stbtt_fontinfo keeps a pointer into these bytes, so they must stay unchanged for as long as
    // `info` is used.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    // Reused between glyphs to save allocations. Because the const Draw writes to it, one face
    // must not draw on two threads at once.
    mutable std::vector<unsigned char> glyph;  // coverage of the glyph being drawn
};

namespace {

// Reads one UTF-8 character at `i` and moves past it; a malformed byte reads as U+FFFD.
char32_t NextCharacter(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    // Covers stray continuation bytes and a sequence cut off by the end of the text.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For E4 B8 AD it gives 4, then 0x138, then 0x4E2D.
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        // Skips only the lead byte, so a valid character right after a broken one is still read.
        if ((n >> 6) != 0x2) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += extra + 1;
    return c;
}

}  // namespace

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because Impl is incomplete in the header.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, const std::string& family, std::string& error) {
    auto impl = std::make_unique<Impl>();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the font file";
        return nullptr;
    }
    impl->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* data = impl->file.data();
    // The size is tested first, as stb reads the header without knowing the buffer's length.
    if (impl->file.size() < 12 || stbtt_GetNumberOfFonts(data) < 1) {
        error = path + ": not a TrueType or OpenType font";
        return nullptr;
    }
    int offset = -1;
    if (!family.empty()) offset = stbtt_FindMatchingFont(data, family.c_str(), STBTT_MACSTYLE_DONTCARE);
    if (offset < 0) offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, data, offset)) {
        error = path + ": the font cannot be parsed";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

int FontFace::CharacterCount(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++n) NextCharacter(text, i);
    return n;
}

int FontFace::Measure(std::string_view text, float pixelSize) const {
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelSize);
    float x = 0.0f;
    for (size_t i = 0; i < text.size();) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(NextCharacter(text, i)), &advance, &lsb);
        x += advance * scale;
    }
    // Rounded up once for the whole text, not for each character.
    return static_cast<int>(std::ceil(x));
}

int FontFace::Draw(Raster& raster, int x, int y, std::string_view text, float pixelSize, Rgba colour) const {
    const stbtt_fontinfo& info = impl_->info;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Glyph boxes are relative to the baseline: with y 10 and a scaled ascent of 15.6 it lies at
    // 26.
    const int baseline = y + static_cast<int>(std::lround(ascent * scale));
    float pen = static_cast<float>(x);
    for (size_t i = 0; i < text.size();) {
        const int c = static_cast<int>(NextCharacter(text, i));
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &lsb);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&info, c, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A space has an empty box but still moves the pen.
        if (w > 0 && h > 0) {
            impl_->glyph.assign(static_cast<size_t>(w) * h, 0);
            stbtt_MakeCodepointBitmap(&info, impl_->glyph.data(), w, h, w, scale, scale, c);
            // Only the glyph's position is rounded; the pen keeps its fraction, so errors do not
            // add up along the line.
            const int left = static_cast<int>(std::lround(pen)) + x0;
            for (int gy = 0; gy < h; ++gy)
                for (int gx = 0; gx < w; ++gx)
                    raster.Blend(left + gx, baseline + y0 + gy, colour, impl_->glyph[static_cast<size_t>(gy) * w + gx]);
        }
        pen += advance * scale;
    }
    return static_cast<int>(std::ceil(pen));
}

// At 14.5 pixels a line takes 15, so three characters from y 100 return 145.
int FontFace::DrawStacked(Raster& raster, int centreX, int y, std::string_view text, float pixelSize, Rgba colour) const {
    const int line = static_cast<int>(std::ceil(pixelSize));
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        NextCharacter(text, i);
        const std::string_view one = text.substr(start, i - start);
        Draw(raster, centreX - Measure(one, pixelSize) / 2, y, one, pixelSize, colour);
        y += line;
    }
    return y;
}

}  // namespace rf
