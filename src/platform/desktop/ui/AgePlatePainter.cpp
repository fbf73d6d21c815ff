#include "platform/desktop/ui/AgePlatePainter.h"

#include <string>

#include "platform/desktop/ui/VectorCanvas.h"
#include "platform/ui/Color.h"

namespace rf {

namespace {

// Segments of a seven-segment digit, as bits a (top) … g (middle).
constexpr unsigned char kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One digit in the box [x, x + w] x [y, y + h] (unit-square coordinates, y down).
void Digit(VectorCanvas& c, int digit, float x, float y, float w, float h, float stroke, Color colour) {
    const unsigned bits = kDigitSegments[digit];
    const float mid = y + h * 0.5f, right = x + w, bottom = y + h;
    const Vector2 ends[7][2] = {
        {{x, y}, {right, y}},          {{right, y}, {right, mid}},      {{right, mid}, {right, bottom}},
        {{x, bottom}, {right, bottom}}, {{x, mid}, {x, bottom}},        {{x, y}, {x, mid}},
        {{x, mid}, {right, mid}},
    };
    for (int s = 0; s < 7; ++s)
        if (bits & (1u << s)) c.Line(ends[s][0], ends[s][1], stroke, colour);
}

Color PlateColour(int age) {
    switch (age) {
    case 8: return Color::FromBytes(0x2A, 0x9D, 0x4A);
    case 12: return Color::FromBytes(0x2A, 0x6F, 0xC0);
    case 16: return Color::FromBytes(0xD9, 0x8A, 0x1A);
    default: return Color::FromBytes(0xC2, 0x3B, 0x32);
    }
}

}  // namespace

bool AgePlatePainter::Paint(int age, VectorCanvas& canvas) {
    if (age != 8 && age != 12 && age != 16 && age != 18) return false;
    const Color white = Color::White();
    canvas.RoundRect({0.06f, 0.06f}, {0.94f, 0.94f}, 0.14f, white);
    canvas.RoundRect({0.11f, 0.11f}, {0.89f, 0.89f}, 0.10f, PlateColour(age));
    const std::string digits = std::to_string(age);
    // A "1" is a single upright, so it takes only its stroke's width.
    const float stroke = 0.07f, w = 0.16f, h = 0.38f, gap = 0.09f, plus = 0.15f;
    auto width = [&](char d) { return d == '1' ? 0.0f : w; };
    float total = plus;
    for (char d : digits) total += width(d) + gap;
    float x = 0.5f - total * 0.5f;
    const float y = 0.31f;
    for (char d : digits) {
        Digit(canvas, d - '0', x - (w - width(d)), y, w, h, stroke, white);
        x += width(d) + gap;
    }
    const Vector2 centre{x + plus * 0.5f, y + h * 0.5f};
    canvas.Line({centre.x - plus * 0.5f, centre.y}, {centre.x + plus * 0.5f, centre.y}, stroke * 0.8f, white);
    canvas.Line({centre.x, centre.y - plus * 0.5f}, {centre.x, centre.y + plus * 0.5f}, stroke * 0.8f, white);
    return true;
}

}  // namespace rf
