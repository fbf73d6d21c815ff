#pragma once
// Builds the interface of the sandbox screens in code: panels, texts, buttons with a caption and
// toggles with a label, each an object named as the screens refer to it. Positions are canvas
// units of the element's pivot from its parent's pivot; every helper here puts the pivot at the
// element's top left, so a child at (x, -y) sits x right and y down from its parent's top left.
#include <string>

#include "core/Vector2.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace rf {

class Button;
class GameObject;
class Image;
class Toggle;
class Transform;
class World;

namespace gui {

inline constexpr Color kPanelColor{0.08f, 0.10f, 0.14f, 0.78f};
inline constexpr Color kButtonColor{0.22f, 0.36f, 0.58f, 1.0f};
inline constexpr Color kBlueText{0.55f, 0.75f, 1.0f, 1.0f};
inline constexpr Color kRedText{1.0f, 0.55f, 0.50f, 1.0f};
inline constexpr Color kHeadingText{1.0f, 0.86f, 0.45f, 1.0f};

GameObject& Rect(World& world, Transform& parent, const std::string& name, Vector2 position, Vector2 size);
Image& Panel(World& world, Transform& parent, const std::string& name, Vector2 position, Vector2 size, Color color = kPanelColor);
Text& Label(World& world, Transform& parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
            const std::string& text = "", TextAlignment alignment = TextAlignment::MiddleLeft);
// A button with its caption in a child text named "Caption".
Button& PushButton(World& world, Transform& parent, const std::string& name, Vector2 position, Vector2 size, const std::string& caption,
                   int fontSize = 16);
// The caption text of a button made above.
Text* CaptionOf(Button& button);
// A toggle drawn as a box at its left, with its label in a child text named "Label".
Toggle& LabelledToggle(World& world, Transform& parent, const std::string& name, Vector2 position, Vector2 size,
                       const std::string& label, int fontSize);

}  // namespace gui
}  // namespace rf
