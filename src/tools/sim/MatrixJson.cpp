/*
 * Counts battle outcomes, derives shares from them and writes both kinds of result as one line of
 * JSON. The text is put together by hand from nested List calls, which fixes the key order, the
 * spacing and the number of decimals. MatrixCell::Add turns a colour's win into a win or loss of
 * the row troop, and shares are computed from those counts only when asked for.
 */
#include "tools/sim/MatrixJson.h"

#include <nlohmann/json.hpp>

#include "tools/sim/ResultJson.h"

namespace rf::sim {

namespace {

// Names go through the JSON library for their quotes and escapes.
std::string TroopList(const std::vector<Army>& troops) {
    std::string s = "[";
    for (size_t i = 0; i < troops.size(); ++i) s += (i ? ", " : "") + nlohmann::json(std::string(ArmyName(troops[i]))).dump();
    return s + "]";
}

// `value(i)` must return finished JSON text, since it is inserted unquoted. An empty list gives
// "[]".
template <class Value>
std::string List(size_t n, Value&& value) {
    std::string s = "[";
    for (size_t i = 0; i < n; ++i) s += (i ? ", " : "") + value(i);
    return s + "]";
}

constexpr int kSharePlaces = 4;

}  // namespace

// A blue win is a win for the row troop only if it fought as blue, otherwise a loss. Draws and
// time-outs look the same from both sides.
void MatrixCell::Add(MatrixOutcome outcome, bool rowIsBlue) {
    switch (outcome) {
        case MatrixOutcome::BlueWon: ++(rowIsBlue ? w : l); break;
        case MatrixOutcome::RedWon: ++(rowIsBlue ? l : w); break;
        case MatrixOutcome::Draw: ++d; break;
        case MatrixOutcome::Timeout: ++t; break;
    }
}

// `cells` is sized from the member `troops`, not from `list`, which has been moved from by then.
// This relies on `troops` being declared first in the struct.
Matrix::Matrix(std::vector<Army> list) : troops(std::move(list)), cells(troops.size(), std::vector<MatrixCell>(troops.size())) {}

double Matrix::Share(const MatrixCell& c) {
    // Time-outs enlarge the divisor but earn nothing: 3 wins, 2 draws, 4 losses and 1 time-out
    // give (3 + 1) / 10 = 0.4.
    return c.battles() == 0 ? 0.0 : (c.w + 0.5 * c.d) / c.battles();
}

// Adds up the counts before dividing, so a cell weighs by its number of battles; the empty
// diagonal cell changes nothing.
double Matrix::RowShare(size_t row) const {
    MatrixCell sum;
    for (const MatrixCell& c : cells[row]) sum.w += c.w, sum.d += c.d, sum.l += c.l, sum.t += c.t;
    return Share(sum);
}

std::string MatrixJsonLine(const Matrix& m) {
    auto cell = [](const MatrixCell& c) {
        return "{\"w\": " + std::to_string(c.w) + ", \"d\": " + std::to_string(c.d) + ", \"l\": " + std::to_string(c.l) +
               ", \"t\": " + std::to_string(c.t) + "}";
    };
    const size_t n = m.troops.size();
    return "{\"troops\": " + TroopList(m.troops) + ", \"cells\": " +
           List(n, [&](size_t r) { return List(n, [&](size_t c) { return cell(m.cells[r][c]); }); }) +
           ", \"share\": " + List(n, [&](size_t r) { return FormatDecimal(m.RowShare(r), kSharePlaces); }) + "}";
}

int MirrorFigure::Decided() const {
    int n = 0;
    // Draws and time-outs are left out, so BlueShare() compares wins with wins alone.
    for (const Counts& c : counts) n += c.blue + c.red;
    return n;
}

double MirrorFigure::BlueShare() const {
    int blue = 0;
    for (const Counts& c : counts) blue += c.blue;
    const int decided = Decided();
    return decided == 0 ? 0.5 : static_cast<double>(blue) / decided;
}

std::string MirrorJsonLine(const MirrorFigure& f) {
    int draws = 0, timeouts = 0;
    for (const MirrorFigure::Counts& c : f.counts) draws += c.draws, timeouts += c.timeouts;
    const size_t n = f.counts.size();
    // The pointer to member picks which count to list, so the four columns share one loop and the
    // same troop order.
    auto column = [&](int MirrorFigure::Counts::*field) {
        return List(n, [&](size_t i) { return std::to_string(f.counts[i].*field); });
    };
    return "{\"troops\": " + TroopList(f.troops) + ", \"blue\": " + column(&MirrorFigure::Counts::blue) +
           ", \"red\": " + column(&MirrorFigure::Counts::red) + ", \"draws\": " + column(&MirrorFigure::Counts::draws) +
           ", \"timeouts\": " + column(&MirrorFigure::Counts::timeouts) + ", \"decided\": " + std::to_string(f.Decided()) +
           ", \"drawn\": " + std::to_string(draws) + ", \"timedOut\": " + std::to_string(timeouts) +
           ", \"blueShare\": " + FormatDecimal(f.BlueShare(), kSharePlaces) + "}";
}

}  // namespace rf::sim
