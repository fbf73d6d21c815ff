#pragma once
// Results of the balance matrix and of the mirror figure, and their one-line JSON. A cell counts
// the battles of its row troop against its column troop from the row troop's side: wins, draws,
// losses and time-outs. The diagonal stays empty (a troop against itself is the mirror figure's
// business). A troop's share is (wins + draws / 2) / battles over its whole row; a time-out is a
// battle that neither side won.
#include <string>
#include <vector>

#include "core/Army.h"

namespace rf::sim {

// How one matrix or mirror battle ended, from the colours' side.
enum class MatrixOutcome : char { BlueWon = 'B', RedWon = 'R', Draw = 'D', Timeout = 'T' };

struct MatrixCell {
    int w = 0, d = 0, l = 0, t = 0;
    int battles() const { return w + d + l + t; }
    // The same battles counted for the column troop.
    MatrixCell Complement() const { return {l, d, w, t}; }
    // Counts one battle that the row troop fought as blue (`rowIsBlue`) or red.
    void Add(MatrixOutcome outcome, bool rowIsBlue);
};

struct Matrix {
    std::vector<Army> troops;
    std::vector<std::vector<MatrixCell>> cells;  // [row][column], troops order

    explicit Matrix(std::vector<Army> list = {});
    // (wins + draws / 2) / battles of a cell, or of a whole row; 0 without battles.
    static double Share(const MatrixCell& cell);
    double RowShare(size_t row) const;
};

// {"troops": [...], "cells": [[{"w": n, "d": n, "l": n, "t": n}, ...], ...], "share": [...]}
std::string MatrixJsonLine(const Matrix& matrix);

// Every troop against itself, 10 v 10, counted by the colour that won.
struct MirrorFigure {
    struct Counts {
        int blue = 0, red = 0, draws = 0, timeouts = 0;
    };
    std::vector<Army> troops;
    std::vector<Counts> counts;  // troops order

    int Decided() const;
    // Blue's wins over the decided battles (0.5 when none was decided).
    double BlueShare() const;
};

// {"troops": [...], "blue": [...], "red": [...], "draws": [...], "timeouts": [...],
//  "decided": n, "drawn": n, "timedOut": n, "blueShare": x}
std::string MirrorJsonLine(const MirrorFigure& figure);

}  // namespace rf::sim
