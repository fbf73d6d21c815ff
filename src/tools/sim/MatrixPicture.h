#pragma once
// The balance matrix as a heat map: one square per cell coloured by the row troop's share
// against the column troop (red for 0 %, pale yellow for 50 %, green for 100 %, the share written
// inside in percent), the troops' names along the rows and stacked above the columns, a column of
// each troop's overall share on the right and a colour legend below. The diagonal is grey.
#include <string>
#include <vector>

#include "platform/raster/FontFace.h"
#include "platform/raster/Raster.h"
#include "tools/sim/MatrixJson.h"

namespace rf::sim {

// Where everything of the picture goes, in pixels, for troops with these names.
struct MatrixPictureLayout {
    int width = 0, height = 0;
    int cell = 0;                 // side of one square
    int gridLeft = 0, gridTop = 0;  // top-left corner of cell (0, 0)
    int shareLeft = 0;            // left edge of the overall-share column
    int legendLeft = 0, legendTop = 0, legendWidth = 0, legendHeight = 0;

    static MatrixPictureLayout For(const std::vector<std::string>& names);
    int CellX(size_t column) const { return gridLeft + static_cast<int>(column) * cell; }
    int CellY(size_t row) const { return gridTop + static_cast<int>(row) * cell; }
};

// The colour of a share in [0, 1].
Rgba ShareColour(double share);
inline constexpr Rgba kDiagonalColour{200, 200, 200, 255};

Raster DrawMatrixPicture(const Matrix& matrix, const std::vector<std::string>& names, const FontFace& font);
// Draws and writes the PNG atomically; false with `error` filled when it cannot be written.
bool WriteMatrixPicture(const Matrix& matrix, const std::vector<std::string>& names, const FontFace& font,
                        const std::string& path, std::string& error);

}  // namespace rf::sim
