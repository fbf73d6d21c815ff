/*
 * Connects typed pointer fields to the objects of a built layout. The field's type picks the Bind
 * overload, most of which go through BindComponent: it resolves the path, asks the object for that
 * component and reports a mismatch. Failures do not stop the caller; the field becomes null and
 * the first message is kept, so a holder can bind all its fields and check ok() once at the end.
 */
#include "screens/layout/LayoutBinder.h"

#include "platform/GameObject.h"
#include "platform/JsonText.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTouchInput.h"
#include "screens/layout/HolderLayout.h"

namespace rf {

// error_ points either to the caller's string or to own_, so the other methods use it without a
// null check. A caller's string must outlive the binder.
LayoutBinder::LayoutBinder(const HolderLayout& layout, std::string* firstError)
    : layout_(layout), error_(firstError ? firstError : &own_) {}

void LayoutBinder::Fail(std::string_view path, const std::string& what) {
    if (error_->empty()) *error_ = layout_.label() + ": " + EscapedForMessage(path) + ": " + what;
}

GameObject* LayoutBinder::Resolve(std::string_view path) {
    GameObject* go = layout_.Find(path);
    if (!go) Fail(path, "missing");
    return go;
}

template <class T>
void LayoutBinder::BindComponent(std::string_view path, T*& field, const char* wanted) {
    // Cleared first so that a failed bind cannot leave a pointer from an earlier layout.
    field = nullptr;
    GameObject* go = Resolve(path);
    if (!go) return;
    field = go->GetComponent<T>();
    if (!field) {
        const std::string kind = layout_.KindAt(path);
        // Picks the articles for the message: an image bound to a Button field gives "is an image,
        // not a button".
        const bool vowel = kind[0] == 'a' || kind[0] == 'i' || kind[0] == 'o';
        const bool wantVowel = wanted[0] == 'a' || wanted[0] == 'i' || wanted[0] == 'o';
        Fail(path, std::string(vowel ? "is an " : "is a ") + kind + (wantVowel ? ", not an " : ", not a ") + wanted);
    }
}

// The quoted word serves only the error message; the component looked for follows from the field's
// type.
void LayoutBinder::Bind(std::string_view path, Button*& field) { BindComponent(path, field, "button"); }
void LayoutBinder::Bind(std::string_view path, Toggle*& field) { BindComponent(path, field, "toggle"); }
void LayoutBinder::Bind(std::string_view path, Text*& field) { BindComponent(path, field, "text"); }
void LayoutBinder::Bind(std::string_view path, Slider*& field) { BindComponent(path, field, "slider"); }
void LayoutBinder::Bind(std::string_view path, ScrollView*& field) { BindComponent(path, field, "scroll"); }
void LayoutBinder::Bind(std::string_view path, RectTransform*& field) { BindComponent(path, field, "panel"); }
void LayoutBinder::Bind(std::string_view path, Canvas*& field) { BindComponent(path, field, "canvas"); }
void LayoutBinder::Bind(std::string_view path, CanvasGroup*& field) { BindComponent(path, field, "canvas group"); }
void LayoutBinder::Bind(std::string_view path, UiTouchInput*& field) { BindComponent(path, field, "touch input"); }

void LayoutBinder::Bind(std::string_view path, Image*& field) {
    field = nullptr;
    GameObject* go = Resolve(path);
    if (!go) return;
    // Only direct children named "Icon" count. If there is none, or it has no Image, the field
    // stays null and the control's own background Image is bound below.
    if (go->GetComponent<Selectable>())
        for (Transform* child : go->transform().children())
            if (child->gameObject().name() == "Icon") field = child->gameObject().GetComponent<Image>();
    if (!field) BindComponent(path, field, "image");
}

// No component is asked for, so the only possible failure is a missing object.
void LayoutBinder::Bind(std::string_view path, GameObject*& field) { field = Resolve(path); }

void LayoutBinder::BindGroup(std::string_view group, ToggleGroup*& field) {
    // Groups have a map of their own and are looked up by the whole name, not as a path.
    auto it = layout_.toggleGroups.find(group);
    field = it == layout_.toggleGroups.end() ? nullptr : it->second;
    if (!field) Fail(group, "no toggle group of that name");
}

void LayoutBinder::BindRoot(Canvas*& canvas, UiTouchInput*& touchInput, CanvasGroup*& fadeGroup) {
    // Plain copies of what the builder stored; nothing is checked or reported here.
    canvas = layout_.canvas;
    touchInput = layout_.touchInput;
    fadeGroup = layout_.fadeGroup;
}

}  // namespace rf
