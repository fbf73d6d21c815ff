#pragma once
// One holder's interface as built from its layout file: the root object (with the holder's
// Canvas, UiTouchInput and CanvasGroup), every element's object by its name, the elements marked
// square (`AspectRatioRects`) and the toggle groups by name.
//
// Paths: "B" is the element named B; "A/B" the object named B anywhere below the element (or
// object) named A, searched in hierarchy order, inactive ones included, so it also finds objects
// made at run time (a button's "Caption", copies of a template cell).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "screens/layout/LayoutFile.h"

namespace rf {

class Canvas;
class CanvasGroup;
class GameObject;
class ToggleGroup;
class UiElement;
class UiTouchInput;

class HolderLayout {
public:
    struct Entry {
        const LayoutElement* element = nullptr;  // in `file`
        GameObject* object = nullptr;
    };

    LayoutFile file;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    UiTouchInput* touchInput = nullptr;
    CanvasGroup* fadeGroup = nullptr;
    std::map<std::string, Entry, std::less<>> elements;
    std::vector<UiElement*> AspectRatioRects;
    std::map<std::string, ToggleGroup*, std::less<>> toggleGroups;

    const std::string& name() const { return file.root.name; }
    const std::string& label() const { return file.label; }
    // The object at a path (see above), or null.
    GameObject* Find(std::string_view path) const;
    // The element entry of an element name, or null.
    const Entry* FindElement(std::string_view name) const;
    // What the object at `path` is, for messages: the file's kind, or for objects made at run
    // time the kind their components make them ("text", "image", …; "object" for none).
    std::string KindAt(std::string_view path) const;
};

}  // namespace rf
