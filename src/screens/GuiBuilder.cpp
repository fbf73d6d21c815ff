/*
 * Creates interface objects under a given parent and returns the element or object that callers go
 * on to set up. The builders share Place, which gives an object its element and its box; buttons
 * and toggles add a child through Label for their words.
 */
#include "screens/GuiBuilder.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiElement.h"

namespace rf::gui {

namespace {

// Reuses the object's T or adds one, then sets its pivot to the top left, x 0 and y 1, which the
// positions given to the builders rely on.
template <class T>
T& Place(GameObject& go, Vector2 position, Vector2 size) {
    T& e = go.GetComponent<T>() ? *go.GetComponent<T>() : go.AddComponent<T>();
    e.SetPivot({0.0f, 1.0f});
    e.SetSize(size);
    e.SetLocalPosition(position);
    return e;
}

}  // namespace

GameObject& Rect(World& world, Transform& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& go = world.CreateObject(name, &parent);
    // The group gets a fully transparent image so that it has a box like the other elements, and
    // it lets touches through.
    Image& holder = Place<Image>(go, position, size);
    holder.color = {0, 0, 0, 0};
    holder.raycastTarget = false;
    return go;
}

Image& Panel(World& world, Transform& parent, const std::string& name, Vector2 position, Vector2 size, Color color) {
    GameObject& go = world.CreateObject(name, &parent);
    Image& image = Place<Image>(go, position, size);
    image.color = color;
    image.raycastTarget = true;  // a panel keeps touches off the field behind it
    return image;
}

Text& Label(World& world, Transform& parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
            const std::string& text, TextAlignment alignment) {
    GameObject& go = world.CreateObject(name, &parent);
    Text& t = Place<Text>(go, position, size);
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.raycastTarget = false;
    return t;
}

Button& PushButton(World& world, Transform& parent, const std::string& name, Vector2 position, Vector2 size, const std::string& caption,
                   int fontSize) {
    GameObject& go = world.CreateObject(name, &parent);
    Image& image = Place<Image>(go, position, size);
    image.color = kButtonColor;
    Button& button = go.AddComponent<Button>();
    // The caption fills the button's box and takes no touches itself, as Label turns its
    // raycastTarget off.
    Label(world, go.transform(), "Caption", {0.0f, 0.0f}, size, fontSize, caption, TextAlignment::MiddleCenter);
    return button;
}

// Looks only at direct children; the result is null when none is named Caption.
Text* CaptionOf(Button& button) {
    for (Transform* child : button.transform().children())
        if (child->gameObject().name() == "Caption") return child->gameObject().GetComponent<Text>();
    return nullptr;
}

Toggle& LabelledToggle(World& world, Transform& parent, const std::string& name, Vector2 position, Vector2 size,
                       const std::string& label, int fontSize) {
    GameObject& go = world.CreateObject(name, &parent);
    Toggle& toggle = Place<Toggle>(go, position, size);
    // The label leaves room for a square as wide as the toggle is high, plus a gap of 3: a 200 by
    // 20 toggle has its label at x 23, 177 wide.
    Label(world, go.transform(), "Label", {size.y + 3.0f, 0.0f}, {size.x - size.y - 3.0f, size.y}, fontSize, label);
    return toggle;
}

}  // namespace rf::gui
