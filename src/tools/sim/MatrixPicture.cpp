/*
 * Draws a finished matrix as a picture: a grid of coloured squares with troop names, a column of
 * row shares and a colour legend. MatrixPictureLayout::For works out the positions from the names
 * alone, and DrawMatrixPicture paints into a raster of exactly that size. Squares and legend both
 * take their colour from ShareColour, so the legend cannot drift from the grid. WriteMatrixPicture
 * adds the step to a PNG file.
 */
#include "tools/sim/MatrixPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/PngWriter.h"

namespace rf::sim {

namespace {

constexpr int kPad = 12;
constexpr int kCell = 34;
constexpr float kNameSize = 20.0f;  // line height; ideographs are about 14 px
constexpr float kNumberSize = 15.0f;
constexpr int kNameColumn = 7 * 14;  // room for names of up to six characters
constexpr int kShareGap = 8;
constexpr int kLegendGap = 16;
constexpr int kLegendBar = 14;
constexpr int kLine = 18;
constexpr Rgba kInk{30, 30, 30, 255};
constexpr Rgba kPaper{255, 255, 255, 255};
const char* const kShareHeader = "胜率";
const char* const kCaption = "行兵种对列兵种的胜率 = (胜 + 平/2) / 场数，右列为总胜率";

// Blends from a (t = 0) to b (t = 1), and t must stay in that range for the result to fit a byte.
// The subtraction is done in int, so a falling channel works too. The result is opaque.
Rgba Mix(Rgba a, Rgba b, double t) {
    auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

Rgba TextOn(Rgba background) {
    // Weighted by how bright each channel looks, so dark squares get white text and light ones
    // dark text.
    const double luminance = 0.299 * background.r + 0.587 * background.g + 0.114 * background.b;
    return luminance < 128.0 ? kPaper : kInk;
}

// A share as a whole percent, e.g. "57".
std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100.0))); }

void DrawSquare(Raster& r, const FontFace& font, int x, int y, double share) {
    const Rgba colour = ShareColour(share);
    // One pixel less than the cell leaves a line of paper between squares, which forms the grid.
    // The text is centred on this smaller size.
    r.FillRect(x, y, kCell - 1, kCell - 1, colour);
    const std::string text = Percent(share);
    font.Draw(r, x + (kCell - 1 - font.Measure(text, kNumberSize)) / 2, y + (kCell - 1 - static_cast<int>(kNumberSize)) / 2, text,
              kNumberSize, TextOn(colour));
}

}  // namespace

Rgba ShareColour(double share) {
    constexpr Rgba lose{190, 40, 40, 255}, even{250, 245, 200, 255}, win{30, 130, 70, 255};
    const double s = std::clamp(share, 0.0, 1.0);
    // Two ramps that meet at `even`, so 0.5 gives the same colour from either side. A share of
    // 0.25 is half way from `lose` to `even`: 220, 143, 120.
    return s < 0.5 ? Mix(lose, even, s / 0.5) : Mix(even, win, (s - 0.5) / 0.5);
}

MatrixPictureLayout MatrixPictureLayout::For(const std::vector<std::string>& names) {
    // Column names are written downwards, so the longest one sets the height above the grid. The
    // share column's header is stacked there too and is the minimum.
    int longest = FontFace::CharacterCount(kShareHeader);
    for (const std::string& n : names) longest = std::max(longest, FontFace::CharacterCount(n));
    const int n = static_cast<int>(names.size());
    MatrixPictureLayout l;
    l.cell = kCell;
    l.gridLeft = kPad + kNameColumn;
    // Three names, the longest of 4 characters, put the grid at left 12 + 98 = 110 and top 12 + 80
    // + 6 = 98, and the share column at 110 + 102 + 8 = 220.
    l.gridTop = kPad + longest * static_cast<int>(kNameSize) + kPad / 2;
    l.shareLeft = l.gridLeft + n * kCell + kShareGap;
    l.legendLeft = l.gridLeft;
    l.legendTop = l.gridTop + n * kCell + kLegendGap;
    // At least ten cells wide even for a small matrix, which also keeps the divisor legendWidth -
    // 1 in the drawing code above zero.
    l.legendWidth = std::max(n * kCell, 10 * kCell);
    l.legendHeight = kLegendBar;
    // The wider of grid and legend decides; the legend's 3 * kPad leaves room for the "100%"
    // label, which is centred on its right end.
    l.width = std::max(l.shareLeft + kCell, l.legendLeft + l.legendWidth + 3 * kPad) + kPad;
    l.height = l.legendTop + kLegendBar + 2 * kLine + kPad;
    return l;
}

// The layout counts `names`, not troops, so pass one name per troop, in the matrix's order.
Raster DrawMatrixPicture(const Matrix& m, const std::vector<std::string>& names, const FontFace& font) {
    const MatrixPictureLayout l = MatrixPictureLayout::For(names);
    Raster r(l.width, l.height, kPaper);
    const size_t n = m.troops.size();
    for (size_t i = 0; i < n; ++i) {
        // The conditional makes a temporary string, and binding it to the const reference keeps it
        // alive for the loop body.
        const std::string& name = i < names.size() ? names[i] : std::string(ArmyName(m.troops[i]));
        const int rowY = l.CellY(i) + (kCell - static_cast<int>(kNameSize)) / 2;
        // Subtracting the measured width aligns the row names to the right, just before the grid.
        font.Draw(r, l.gridLeft - kPad / 2 - font.Measure(name, kNameSize), rowY, name, kNameSize, kInk);
        font.DrawStacked(r, l.CellX(i) + kCell / 2, kPad, name, kNameSize, kInk);
        for (size_t j = 0; j < n; ++j) {
            if (i == j)
                r.FillRect(l.CellX(j), l.CellY(i), kCell - 1, kCell - 1, kDiagonalColour);
            else
                DrawSquare(r, font, l.CellX(j), l.CellY(i), Matrix::Share(m.cells[i][j]));
        }
        DrawSquare(r, font, l.shareLeft, l.CellY(i), m.RowShare(i));
    }
    font.DrawStacked(r, l.shareLeft + kCell / 2, kPad, kShareHeader, kNameSize, kInk);

    // Legend: the colour ramp with its ends and middle marked.
    for (int x = 0; x < l.legendWidth; ++x)
        r.FillRect(l.legendLeft + x, l.legendTop, 1, l.legendHeight, ShareColour(static_cast<double>(x) / (l.legendWidth - 1)));
    const int labelY = l.legendTop + l.legendHeight + 2;
    for (double s : {0.0, 0.5, 1.0}) {
        const std::string text = Percent(s) + "%";
        // Uses the same legendWidth - 1 scale as the ramp, so each label is centred under the
        // colour of its share.
        const int cx = l.legendLeft + static_cast<int>(std::lround(s * (l.legendWidth - 1)));
        font.Draw(r, cx - font.Measure(text, kNumberSize) / 2, labelY, text, kNumberSize, kInk);
    }
    font.Draw(r, l.legendLeft, labelY + kLine, kCaption, kNumberSize, kInk);
    return r;
}

bool WriteMatrixPicture(const Matrix& matrix, const std::vector<std::string>& names, const FontFace& font,
                        const std::string& path, std::string& error) {
    const Raster r = DrawMatrixPicture(matrix, names, font);
    // False means the file was not written, and `error` is passed on for the reason.
    return WritePng(path, r.data(), r.width(), r.height(), &error);
}

}  // namespace rf::sim
