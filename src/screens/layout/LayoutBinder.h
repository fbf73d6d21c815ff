#pragma once
// Fills a holder's fields from its built layout: `b.Bind("startGame_Btn", startGame_Btn);`,
// `b.Bind("Lock_Panel/LockClick_Btn", lockClick_Btn);` (paths as in HolderLayout). A field whose
// element is missing or of another kind stays null and records the first problem as one line,
// `data/ui/SetUpArmy_Gui.json: startGame_Btn: missing` or
// `data/ui/SetUpArmy_Gui.json: title_Txt: is a text, not a button`. The holder's root components
// bind as `BindRoot(thisCanvas)`, … or by the root's name.
//
// Several binders may share one first-problem slot (`firstError`), so loading every holder keeps
// the first problem of all.
#include <string>
#include <string_view>

namespace rf {

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class HolderLayout;
class Image;
class RectTransform;
class ScrollView;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
class UiTouchInput;

class LayoutBinder {
public:
    // Without `firstError` the binder keeps its own.
    explicit LayoutBinder(const HolderLayout& layout, std::string* firstError = nullptr);

    void Bind(std::string_view path, Button*& field);
    void Bind(std::string_view path, Toggle*& field);
    void Bind(std::string_view path, Text*& field);
    // An image, or the picture of a panel, button or toggle (a control's icon when it has one).
    void Bind(std::string_view path, Image*& field);
    // Any element's rectangle.
    void Bind(std::string_view path, RectTransform*& field);
    // Any element's object (panels, mostly).
    void Bind(std::string_view path, GameObject*& field);
    void Bind(std::string_view path, Slider*& field);
    void Bind(std::string_view path, ScrollView*& field);
    // The root (or an element with a canvas group of its own, for CanvasGroup).
    void Bind(std::string_view path, Canvas*& field);
    void Bind(std::string_view path, CanvasGroup*& field);
    void Bind(std::string_view path, UiTouchInput*& field);
    // The toggle group of that name (toggles with `"group": name`).
    void BindGroup(std::string_view group, ToggleGroup*& field);

    // thisCanvas, thisTouchInput and thisFadeGroup.
    void BindRoot(Canvas*& canvas, UiTouchInput*& touchInput, CanvasGroup*& fadeGroup);

    bool ok() const { return error_->empty(); }
    const std::string& error() const { return *error_; }

private:
    template <class T>
    void BindComponent(std::string_view path, T*& field, const char* wanted);
    GameObject* Resolve(std::string_view path);
    void Fail(std::string_view path, const std::string& what);

    const HolderLayout& layout_;
    std::string own_;
    std::string* error_;
};

}  // namespace rf
