#include "platform/desktop/ui/IconPainter.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/desktop/ui/VectorCanvas.h"

namespace rf {

namespace {

constexpr Color kLight = Color::FromBytes(0xF1, 0xF4, 0xF8);
constexpr Color kGold = Color::FromBytes(0xF0, 0xB4, 0x3C);
constexpr Color kGoldLight = Color::FromBytes(0xFF, 0xD9, 0x7A);
constexpr Color kGoldDark = Color::FromBytes(0xB9, 0x80, 0x1E);
constexpr Color kGem = Color::FromBytes(0x4F, 0xC8, 0xF5);
constexpr Color kGemLight = Color::FromBytes(0xB4, 0xEC, 0xFF);
constexpr Color kGemDark = Color::FromBytes(0x1E, 0x86, 0xC8);
constexpr Color kRed = Color::FromBytes(0xFF, 0x70, 0x64);
constexpr Color kGreen = Color::FromBytes(0x5B, 0xD0, 0x7C);
constexpr Color kBlue = Color::FromBytes(0x5F, 0xA8, 0xFF);
constexpr Color kSteel = Color::FromBytes(0xC8, 0xD2, 0xDE);
constexpr float kPi = 3.14159265f;

using Paint = std::function<void(VectorCanvas&)>;

Vector2 P(float x, float y) { return {x, y}; }

void Chevron(VectorCanvas& c, float angleDeg) {
    // A ">" pointing along angleDeg (0 = right, 90 = down).
    const float a = angleDeg * kPi / 180.0f;
    auto at = [a](float x, float y) {  // rotate (x, y) around the centre
        return P(0.5f + x * std::cos(a) - y * std::sin(a), 0.5f + x * std::sin(a) + y * std::cos(a));
    };
    c.Polyline({at(-0.12f, -0.26f), at(0.14f, 0.0f), at(-0.12f, 0.26f)}, 0.13f, kLight);
}

void Speaker(VectorCanvas& c) {
    c.Polygon({P(0.14f, 0.38f), P(0.30f, 0.38f), P(0.52f, 0.18f), P(0.52f, 0.82f), P(0.30f, 0.62f), P(0.14f, 0.62f)}, kLight);
}

void Note(VectorCanvas& c) {
    c.Circle(P(0.30f, 0.74f), 0.12f, kLight);
    c.Circle(P(0.70f, 0.64f), 0.12f, kLight);
    c.Line(P(0.40f, 0.74f), P(0.40f, 0.22f), 0.07f, kLight);
    c.Line(P(0.80f, 0.64f), P(0.80f, 0.12f), 0.07f, kLight);
    c.Polygon({P(0.365f, 0.18f), P(0.835f, 0.08f), P(0.835f, 0.22f), P(0.365f, 0.32f)}, kLight);
}

void Slash(VectorCanvas& c) {
    c.EraseLine(P(0.12f, 0.12f), P(0.88f, 0.88f), 0.2f);
    c.Line(P(0.16f, 0.16f), P(0.84f, 0.84f), 0.08f, kRed);
}

void Lock(VectorCanvas& c, bool open) {
    if (open) {
        c.Ring(P(0.68f, 0.36f), 0.17f, 0.09f, kLight, 180.0f, 360.0f);
        c.Line(P(0.85f, 0.36f), P(0.85f, 0.44f), 0.09f, kLight);
    } else {
        c.Ring(P(0.5f, 0.40f), 0.19f, 0.09f, kLight, 180.0f, 360.0f);
        c.Line(P(0.31f, 0.40f), P(0.31f, 0.50f), 0.09f, kLight);
        c.Line(P(0.69f, 0.40f), P(0.69f, 0.50f), 0.09f, kLight);
    }
    c.RoundRect(P(0.20f, 0.46f), P(0.80f, 0.90f), 0.07f, open ? kGold : kLight);
    c.EraseCircle(P(0.5f, 0.63f), 0.07f);
    c.EraseLine(P(0.5f, 0.63f), P(0.5f, 0.78f), 0.06f);
}

void Person(VectorCanvas& c, float x, float y, float s, Color col) {
    c.Circle(P(x, y - 0.16f * s), 0.10f * s, col);
    c.RoundRect(P(x - 0.15f * s, y - 0.03f * s), P(x + 0.15f * s, y + 0.30f * s), 0.08f * s, col);
}

std::vector<Vector2> Star(float cx, float cy, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2.0f + i * kPi / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(P(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    return pts;
}

const std::map<std::string, Paint, std::less<>>& Painters() {
    static const std::map<std::string, Paint, std::less<>> painters = {
        {"gold", [](VectorCanvas& c) {
             c.Circle(P(0.5f, 0.5f), 0.42f, kGoldDark);
             c.Circle(P(0.5f, 0.47f), 0.40f, kGold);
             c.Ring(P(0.5f, 0.47f), 0.30f, 0.04f, kGoldDark);
             c.Polygon(Star(0.5f, 0.48f, 0.17f, 0.075f), kGoldLight);
         }},
        {"gem", [](VectorCanvas& c) {
             c.Polygon({P(0.28f, 0.18f), P(0.72f, 0.18f), P(0.92f, 0.40f), P(0.5f, 0.88f), P(0.08f, 0.40f)}, kGem);
             c.Polygon({P(0.28f, 0.18f), P(0.72f, 0.18f), P(0.62f, 0.40f), P(0.38f, 0.40f)}, kGemLight);
             c.Polygon({P(0.38f, 0.40f), P(0.62f, 0.40f), P(0.5f, 0.88f)}, kGemDark);
         }},
        {"lock", [](VectorCanvas& c) { Lock(c, false); }},
        {"unlock", [](VectorCanvas& c) { Lock(c, true); }},
        {"video", [](VectorCanvas& c) {
             c.RoundRect(P(0.08f, 0.24f), P(0.92f, 0.76f), 0.10f, kLight);
             c.Polygon({P(0.40f, 0.36f), P(0.64f, 0.50f), P(0.40f, 0.64f)}, Color::FromBytes(0x2A, 0x6F, 0xC0));
         }},
        {"place", [](VectorCanvas& c) {
             c.Circle(P(0.5f, 0.5f), 0.40f, kGreen);
             c.Line(P(0.5f, 0.30f), P(0.5f, 0.70f), 0.11f, kLight);
             c.Line(P(0.30f, 0.5f), P(0.70f, 0.5f), 0.11f, kLight);
         }},
        {"remove", [](VectorCanvas& c) {
             c.Circle(P(0.5f, 0.5f), 0.40f, kRed);
             c.Line(P(0.30f, 0.5f), P(0.70f, 0.5f), 0.11f, kLight);
         }},
        {"check", [](VectorCanvas& c) { c.Polyline({P(0.18f, 0.52f), P(0.40f, 0.74f), P(0.82f, 0.28f)}, 0.14f, kGreen); }},
        {"cross", [](VectorCanvas& c) {
             c.Line(P(0.24f, 0.24f), P(0.76f, 0.76f), 0.13f, kRed);
             c.Line(P(0.76f, 0.24f), P(0.24f, 0.76f), 0.13f, kRed);
         }},
        {"close", [](VectorCanvas& c) {
             c.Line(P(0.26f, 0.26f), P(0.74f, 0.74f), 0.12f, kLight);
             c.Line(P(0.74f, 0.26f), P(0.26f, 0.74f), 0.12f, kLight);
         }},
        {"back", [](VectorCanvas& c) {
             c.Polygon({P(0.10f, 0.42f), P(0.40f, 0.16f), P(0.40f, 0.68f)}, kLight);
             c.Ring(P(0.52f, 0.60f), 0.26f, 0.11f, kLight, 270.0f, 450.0f);
             c.Line(P(0.38f, 0.42f), P(0.52f, 0.34f), 0.11f, kLight);
             c.Line(P(0.52f, 0.86f), P(0.30f, 0.86f), 0.11f, kLight);
         }},
        {"pause", [](VectorCanvas& c) {
             c.RoundRect(P(0.24f, 0.18f), P(0.42f, 0.82f), 0.04f, kLight);
             c.RoundRect(P(0.58f, 0.18f), P(0.76f, 0.82f), 0.04f, kLight);
         }},
        {"play", [](VectorCanvas& c) { c.Polygon({P(0.28f, 0.16f), P(0.84f, 0.5f), P(0.28f, 0.84f)}, kLight); }},
        {"settings", [](VectorCanvas& c) {
             for (int i = 0; i < 8; ++i) {
                 const float a = i * kPi / 4.0f;
                 c.Line(P(0.5f + 0.24f * std::cos(a), 0.5f + 0.24f * std::sin(a)), P(0.5f + 0.40f * std::cos(a), 0.5f + 0.40f * std::sin(a)),
                        0.14f, kLight);
             }
             c.Circle(P(0.5f, 0.5f), 0.30f, kLight);
             c.EraseCircle(P(0.5f, 0.5f), 0.12f);
         }},
        {"info", [](VectorCanvas& c) {
             c.Ring(P(0.5f, 0.5f), 0.38f, 0.08f, kLight);
             c.Circle(P(0.5f, 0.30f), 0.06f, kLight);
             c.Line(P(0.5f, 0.46f), P(0.5f, 0.72f), 0.10f, kLight);
         }},
        {"music", [](VectorCanvas& c) { Note(c); }},
        {"musicOff", [](VectorCanvas& c) {
             Note(c);
             Slash(c);
         }},
        {"sound", [](VectorCanvas& c) {
             Speaker(c);
             c.Ring(P(0.52f, 0.5f), 0.16f, 0.07f, kLight, -50.0f, 50.0f);
             c.Ring(P(0.52f, 0.5f), 0.30f, 0.07f, kLight, -50.0f, 50.0f);
         }},
        {"soundOff", [](VectorCanvas& c) {
             Speaker(c);
             c.Line(P(0.64f, 0.36f), P(0.88f, 0.64f), 0.08f, kRed);
             c.Line(P(0.88f, 0.36f), P(0.64f, 0.64f), 0.08f, kRed);
         }},
        {"star", [](VectorCanvas& c) { c.Polygon(Star(0.5f, 0.54f, 0.44f, 0.19f), kGold); }},
        {"arrowLeft", [](VectorCanvas& c) { Chevron(c, 180.0f); }},
        {"arrowRight", [](VectorCanvas& c) { Chevron(c, 0.0f); }},
        {"arrowUp", [](VectorCanvas& c) { Chevron(c, 270.0f); }},
        {"arrowDown", [](VectorCanvas& c) { Chevron(c, 90.0f); }},
        {"shield", [](VectorCanvas& c) {
             c.Polygon({P(0.5f, 0.08f), P(0.86f, 0.20f), P(0.82f, 0.56f), P(0.5f, 0.92f), P(0.18f, 0.56f), P(0.14f, 0.20f)}, kBlue);
             c.Polygon({P(0.5f, 0.18f), P(0.76f, 0.27f), P(0.73f, 0.54f), P(0.5f, 0.80f)}, kLight);
         }},
        {"sword", [](VectorCanvas& c) {
             c.Polygon({P(0.80f, 0.10f), P(0.90f, 0.20f), P(0.40f, 0.70f), P(0.30f, 0.60f)}, kSteel);
             c.Line(P(0.22f, 0.52f), P(0.48f, 0.78f), 0.09f, kGold);
             c.Line(P(0.33f, 0.67f), P(0.14f, 0.86f), 0.09f, kGoldDark);
         }},
        {"heart", [](VectorCanvas& c) {
             c.Circle(P(0.33f, 0.38f), 0.19f, kRed);
             c.Circle(P(0.67f, 0.38f), 0.19f, kRed);
             c.Polygon({P(0.155f, 0.45f), P(0.845f, 0.45f), P(0.5f, 0.86f)}, kRed);
         }},
        {"attackSpeed", [](VectorCanvas& c) {
             c.Polygon({P(0.56f, 0.06f), P(0.20f, 0.56f), P(0.46f, 0.56f), P(0.38f, 0.94f), P(0.80f, 0.40f), P(0.53f, 0.40f)}, kGold);
         }},
        {"speed", [](VectorCanvas& c) {
             c.Polyline({P(0.40f, 0.22f), P(0.66f, 0.5f), P(0.40f, 0.78f)}, 0.11f, kLight);
             c.Polyline({P(0.62f, 0.22f), P(0.88f, 0.5f), P(0.62f, 0.78f)}, 0.11f, kLight);
             c.Line(P(0.10f, 0.36f), P(0.30f, 0.36f), 0.07f, kLight);
             c.Line(P(0.06f, 0.5f), P(0.34f, 0.5f), 0.07f, kLight);
             c.Line(P(0.10f, 0.64f), P(0.30f, 0.64f), 0.07f, kLight);
         }},
        {"range", [](VectorCanvas& c) {
             c.Ring(P(0.5f, 0.5f), 0.38f, 0.07f, kLight);
             c.Ring(P(0.5f, 0.5f), 0.22f, 0.07f, kLight);
             c.Circle(P(0.5f, 0.5f), 0.08f, kRed);
         }},
        {"penetration", [](VectorCanvas& c) {
             c.RoundRect(P(0.46f, 0.10f), P(0.56f, 0.90f), 0.03f, kSteel);
             c.Line(P(0.10f, 0.5f), P(0.78f, 0.5f), 0.08f, kLight);
             c.Polygon({P(0.92f, 0.5f), P(0.72f, 0.36f), P(0.72f, 0.64f)}, kLight);
             c.Polygon({P(0.08f, 0.38f), P(0.22f, 0.5f), P(0.08f, 0.62f)}, kGold);
         }},
        {"next", [](VectorCanvas& c) {
             c.Polygon({P(0.20f, 0.18f), P(0.66f, 0.5f), P(0.20f, 0.82f)}, kLight);
             c.RoundRect(P(0.68f, 0.18f), P(0.82f, 0.82f), 0.03f, kLight);
         }},
        {"retry", [](VectorCanvas& c) {
             c.Ring(P(0.5f, 0.52f), 0.30f, 0.11f, kLight, 300.0f, 600.0f);
             c.Polygon({P(0.58f, 0.06f), P(0.86f, 0.26f), P(0.56f, 0.40f)}, kLight);
         }},
        {"playAgain", [](VectorCanvas& c) {
             c.Ring(P(0.5f, 0.54f), 0.33f, 0.09f, kLight, 300.0f, 600.0f);
             c.Polygon({P(0.58f, 0.06f), P(0.86f, 0.24f), P(0.58f, 0.38f)}, kLight);
             c.Polygon({P(0.42f, 0.40f), P(0.64f, 0.54f), P(0.42f, 0.68f)}, kGreen);
         }},
        {"nextLevel", [](VectorCanvas& c) {
             c.Polygon({P(0.12f, 0.20f), P(0.48f, 0.5f), P(0.12f, 0.80f)}, kLight);
             c.Polygon({P(0.50f, 0.20f), P(0.86f, 0.5f), P(0.50f, 0.80f)}, kLight);
         }},
        {"firstLevel", [](VectorCanvas& c) {
             c.RoundRect(P(0.12f, 0.20f), P(0.24f, 0.80f), 0.03f, kLight);
             c.Polygon({P(0.58f, 0.20f), P(0.26f, 0.5f), P(0.58f, 0.80f)}, kLight);
             c.Polygon({P(0.90f, 0.20f), P(0.58f, 0.5f), P(0.90f, 0.80f)}, kLight);
         }},
        {"home", [](VectorCanvas& c) {
             c.Polygon({P(0.5f, 0.10f), P(0.92f, 0.48f), P(0.08f, 0.48f)}, kLight);
             c.RoundRect(P(0.20f, 0.44f), P(0.80f, 0.88f), 0.03f, kLight);
             c.EraseLine(P(0.5f, 0.66f), P(0.5f, 0.95f), 0.16f);
         }},
        {"shop", [](VectorCanvas& c) {
             c.Ring(P(0.5f, 0.36f), 0.16f, 0.07f, kLight, 180.0f, 360.0f);
             c.RoundRect(P(0.16f, 0.36f), P(0.84f, 0.88f), 0.07f, kLight);
             c.EraseCircle(P(0.5f, 0.58f), 0.07f);
         }},
        {"upgrade", [](VectorCanvas& c) {
             c.Polyline({P(0.24f, 0.50f), P(0.5f, 0.26f), P(0.76f, 0.50f)}, 0.12f, kGreen);
             c.Polyline({P(0.24f, 0.76f), P(0.5f, 0.52f), P(0.76f, 0.76f)}, 0.12f, kGreen);
         }},
        {"flag", [](VectorCanvas& c) {
             c.Line(P(0.24f, 0.10f), P(0.24f, 0.92f), 0.08f, kSteel);
             c.Polygon({P(0.27f, 0.12f), P(0.84f, 0.22f), P(0.70f, 0.36f), P(0.84f, 0.50f), P(0.27f, 0.50f)}, kLight);
         }},
        {"camera", [](VectorCanvas& c) {
             c.RoundRect(P(0.30f, 0.20f), P(0.56f, 0.34f), 0.03f, kLight);
             c.RoundRect(P(0.08f, 0.28f), P(0.92f, 0.80f), 0.08f, kLight);
             c.EraseCircle(P(0.5f, 0.54f), 0.18f);
             c.Circle(P(0.5f, 0.54f), 0.11f, kLight);
         }},
        {"troops", [](VectorCanvas& c) {
             Person(c, 0.25f, 0.50f, 0.85f, kSteel);
             Person(c, 0.75f, 0.50f, 0.85f, kSteel);
             Person(c, 0.5f, 0.44f, 1.1f, kLight);
         }},
        {"mirror", [](VectorCanvas& c) {
             c.Polygon({P(0.42f, 0.20f), P(0.42f, 0.80f), P(0.08f, 0.80f)}, kBlue);
             c.Polygon({P(0.58f, 0.20f), P(0.58f, 0.80f), P(0.92f, 0.80f)}, kRed);
             for (float y = 0.08f; y < 0.92f; y += 0.16f) c.Line(P(0.5f, y), P(0.5f, y + 0.07f), 0.05f, kLight);
         }},
        {"export", [](VectorCanvas& c) {
             c.Polyline({P(0.30f, 0.44f), P(0.16f, 0.44f), P(0.16f, 0.88f), P(0.84f, 0.88f), P(0.84f, 0.44f), P(0.70f, 0.44f)}, 0.08f, kLight);
             c.Line(P(0.5f, 0.64f), P(0.5f, 0.22f), 0.09f, kLight);
             c.Polygon({P(0.5f, 0.06f), P(0.70f, 0.28f), P(0.30f, 0.28f)}, kLight);
         }},
        {"trophy", [](VectorCanvas& c) {
             c.Ring(P(0.24f, 0.32f), 0.12f, 0.06f, kGold, 90.0f, 270.0f);
             c.Ring(P(0.76f, 0.32f), 0.12f, 0.06f, kGold, -90.0f, 90.0f);
             c.Polygon({P(0.24f, 0.14f), P(0.76f, 0.14f), P(0.70f, 0.46f), P(0.56f, 0.58f), P(0.44f, 0.58f), P(0.30f, 0.46f)}, kGold);
             c.RoundRect(P(0.44f, 0.56f), P(0.56f, 0.74f), 0.01f, kGoldDark);
             c.RoundRect(P(0.28f, 0.74f), P(0.72f, 0.88f), 0.03f, kGold);
         }},
        {"auto", [](VectorCanvas& c) {
             c.Ring(P(0.5f, 0.5f), 0.34f, 0.09f, kLight, 200.0f, 340.0f);
             c.Ring(P(0.5f, 0.5f), 0.34f, 0.09f, kLight, 20.0f, 160.0f);
             c.Polygon({P(0.86f, 0.26f), P(0.90f, 0.50f), P(0.66f, 0.42f)}, kLight);
             c.Polygon({P(0.14f, 0.74f), P(0.10f, 0.50f), P(0.34f, 0.58f)}, kLight);
             c.Polyline({P(0.38f, 0.64f), P(0.5f, 0.34f), P(0.62f, 0.64f)}, 0.07f, kGold);
             c.Line(P(0.43f, 0.54f), P(0.57f, 0.54f), 0.06f, kGold);
         }},
        {"skull", [](VectorCanvas& c) {
             c.Circle(P(0.5f, 0.42f), 0.32f, kLight);
             c.RoundRect(P(0.32f, 0.56f), P(0.68f, 0.86f), 0.06f, kLight);
             c.EraseCircle(P(0.38f, 0.44f), 0.09f);
             c.EraseCircle(P(0.62f, 0.44f), 0.09f);
             c.EraseLine(P(0.5f, 0.58f), P(0.5f, 0.62f), 0.06f);
             c.EraseLine(P(0.42f, 0.76f), P(0.42f, 0.88f), 0.04f);
             c.EraseLine(P(0.58f, 0.76f), P(0.58f, 0.88f), 0.04f);
         }},
    };
    return painters;
}

}  // namespace

bool IconPainter::Paint(std::string_view name, VectorCanvas& canvas) {
    const auto& painters = Painters();
    auto it = painters.find(name);
    if (it == painters.end()) return false;
    it->second(canvas);
    return true;
}

}  // namespace rf
