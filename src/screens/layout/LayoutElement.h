#pragma once
// One element of a layout file, as read and checked: what it is (its kind), where it sits in its
// parent (anchors, pivot, position, size, all canvas units), how it looks (palette colour, size
// name, picture, text) and its children. Names of palette colours, sizes and pictures are kept as
// written; the loader has checked them against the theme and the picture names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vector2.h"
#include "platform/ui/UiElement.h"

namespace rf {

enum class LayoutKind { Panel, Image, Text, Button, Toggle, Slider, Scroll };
enum class LayoutAlign { Left, Center, Right };

// "panel", "image", … as the files write them.
std::string_view LayoutKindName(LayoutKind kind);
std::optional<LayoutKind> ParseLayoutKind(std::string_view name);

struct LayoutElement {
    std::string name;
    LayoutKind kind = LayoutKind::Panel;
    UiAnchors anchors;                // min, max, position, size and margins
    Vector2 pivot{0.5f, 0.5f};
    std::string sprite;               // empty: none
    std::string color;                // palette name; empty: the kind's default
    std::string font;                 // size name; empty: the kind's default
    std::string text;
    LayoutAlign align = LayoutAlign::Center;
    bool outline = false;
    std::string group;                // "canvas", a toggle group's name, or empty
    std::optional<float> alpha;
    bool active = true;
    std::optional<bool> interactable;
    std::optional<float> fill;
    bool square = false;
    std::vector<LayoutElement> children;

    // Taps land on it: buttons, toggles, sliders and scroll views.
    bool tappable() const {
        return kind == LayoutKind::Button || kind == LayoutKind::Toggle || kind == LayoutKind::Slider || kind == LayoutKind::Scroll;
    }
};

}  // namespace rf
