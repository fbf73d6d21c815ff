/*
 * Turns a checked layout file into live objects. Build hands the file to a new HolderLayout, then
 * a Builder creates the root and walks the element tree, parents before children. Element sets the
 * rectangle, Looks adds the components of the element's kind, and Background and Face supply the
 * parts that several kinds share. Along the way the builder records objects, square elements and
 * toggle groups in the HolderLayout, which is what paths and binders later search.
 */
#include "screens/layout/LayoutBuilder.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"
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
#include "screens/layout/Theme.h"

namespace rf {

namespace {

constexpr float kPanelOutline = 2.0f;
// The position in this list sets the sorting order, so inserting a name raises those after it.
constexpr std::string_view kOverlays[] = {"Message_Gui", "ToastCustom_Gui", "Animation_Gui", "Loading_Gui"};

TextAlignment AlignmentOf(LayoutAlign a) {
    switch (a) {
        case LayoutAlign::Left: return TextAlignment::MiddleLeft;
        case LayoutAlign::Right: return TextAlignment::MiddleRight;
        case LayoutAlign::Center: break;
    }
    return TextAlignment::MiddleCenter;
}

// Ties the rectangle to all four edges of its parent; the arguments follow the order of the
// margins array: left, bottom, right, top.
UiAnchors Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
    UiAnchors a;
    a.min = {0, 0};
    a.max = {1, 1};
    a.margins[0] = left;
    a.margins[1] = bottom;
    a.margins[2] = right;
    a.margins[3] = top;
    return a;
}

// Works for one holder. The layout file must already be in its final place in `out`, because the
// entries recorded here point to its elements.
class Builder {
public:
    Builder(World& world, const Theme& theme, HolderLayout& out) : world_(world), theme_(theme), out_(out) {}

    void Element(const LayoutElement& e, Transform& parent) {
        GameObject& go = world_.CreateObject(e.name, &parent);
        // Names are keys for the whole holder: a second element of the same name would take over
        // the entry of the first.
        out_.elements[e.name] = {&e, &go};
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.SetPivot(e.pivot);
        rect.SetAnchors(e.anchors);
        Transform* childParent = &go.transform();
        // Runs after the anchors are set, because a scroll reads its height from them, and before
        // the children are built, because it may change childParent.
        Looks(e, go, childParent);
        // With a canvas group, alpha and interactable go to the group alone. GraphicAlpha and the
        // control cases in Looks test for the same word, so neither setting is applied twice.
        if (e.group == "canvas") {
            CanvasGroup& g = go.AddComponent<CanvasGroup>();
            if (e.alpha) g.SetAlpha(*e.alpha);
            if (e.interactable) g.interactable = *e.interactable;
        }
        if (e.square) {
            rect.SetSquare(true);
            out_.AspectRatioRects.push_back(&rect);
        }
        for (const LayoutElement& c : e.children) Element(c, *childParent);
        // An inactive element is still built and recorded along with its children, so fields can
        // be bound to it.
        if (!e.active) go.SetActive(false);
    }

    void Root(const LayoutElement& e, int sortingOrder) {
        GameObject& go = world_.CreateObject(e.name);
        // Must be set before the children are built: the first toggle of a group adds the
        // ToggleGroup to this object.
        out_.root = &go;
        out_.elements[e.name] = {&e, &go};
        Canvas& canvas = go.AddComponent<Canvas>();
        canvas.SetReferenceResolution({1280.0f, 720.0f});
        canvas.SetScaleMode(CanvasScaleMode::ScaleToFit);
        canvas.sortingOrder = sortingOrder;
        go.AddComponent<RectTransform>();
        out_.canvas = &canvas;
        out_.touchInput = &go.AddComponent<UiTouchInput>();
        out_.fadeGroup = &go.AddComponent<CanvasGroup>();
        // The root has a CanvasGroup in any case, so its alpha and interactable go there whatever
        // its `group` says.
        if (e.alpha) out_.fadeGroup->SetAlpha(*e.alpha);
        if (e.interactable) out_.fadeGroup->interactable = *e.interactable;
        if (!e.color.empty()) {
            Image& image = go.AddComponent<Image>();
            image.color = theme_.ColorOf(e.color);
        }
        for (const LayoutElement& c : e.children) Element(c, go.transform());
        // A root that starts inactive is hidden through its canvas; unlike in Element, SetActive
        // is not called on the object.
        if (!e.active) canvas.SetShown(false);
    }

private:
    Color Colour(const std::string& name, const char* fallback) const { return theme_.ColorOf(name.empty() ? fallback : name); }
    int FontSize(const std::string& name, const char* fallback) const { return theme_.SizeOf(name.empty() ? fallback : name); }

    // Alpha of a graphic when the element has no canvas group of its own.
    float GraphicAlpha(const LayoutElement& e) const { return e.group == "canvas" || !e.alpha ? 1.0f : *e.alpha; }

    // `childParent` comes in as the element's own transform, and only a scroll replaces it.
    void Looks(const LayoutElement& e, GameObject& go, Transform*& childParent) {
        switch (e.kind) {
            case LayoutKind::Panel:
                // A panel without a colour gets no Image, so binding an Image field to it fails
                // while GameObject and RectTransform fields still work.
                if (!e.color.empty()) Background(e, go, theme_.RadiusOf("panel"), true);
                break;
            case LayoutKind::Image: {
                Image& image = go.AddComponent<Image>();
                image.sprite = e.sprite;
                image.color = Colour(e.color, "");
                // Without a colour in the file the image is white, whatever the lookup above gave.
                if (e.color.empty()) image.color = Color::White();
                // Multiplied, not replaced: a colour alpha of 0.8 with an element alpha of 0.5
                // gives 0.4.
                image.color.a *= GraphicAlpha(e);
                image.raycastTarget = false;
                if (e.fill) {
                    image.type = ImageType::Filled;
                    image.fillMethod = FillMethod::Horizontal;
                    image.SetFillAmount(*e.fill);
                }
                break;
            }
            case LayoutKind::Text: {
                Text& text = go.AddComponent<Text>();
                text.text = e.text;
                text.fontSize = FontSize(e.font, "body");
                text.color = Colour(e.color, "text");
                text.color.a *= GraphicAlpha(e);
                text.alignment = AlignmentOf(e.align);
                text.outline = e.outline;
                text.raycastTarget = false;
                break;
            }
            case LayoutKind::Button: {
                Background(e, go, theme_.RadiusOf("button"), false, "primary");
                Button& b = go.AddComponent<Button>();
                // A button with its own canvas group gets this setting on the group, in Element.
                if (e.interactable && e.group != "canvas") b.interactable = *e.interactable;
                Face(e, go);
                break;
            }
            case LayoutKind::Toggle: {
                Background(e, go, theme_.RadiusOf("button"), false, "border");
                Toggle& t = go.AddComponent<Toggle>();
                t.onOutlineColor = theme_.ColorOf("gold");
                if (e.interactable && e.group != "canvas") t.interactable = *e.interactable;
                // "canvas" is reserved for asking for a CanvasGroup; any other word on a toggle
                // names its toggle group.
                if (!e.group.empty() && e.group != "canvas") {
                    // A reference into the map: the first toggle of a name finds a null entry and
                    // fills it, and later ones share that group. The components sit on the root,
                    // so toggles of one group may be spread over different panels.
                    ToggleGroup*& g = out_.toggleGroups[e.group];
                    if (!g) g = &out_.root->AddComponent<ToggleGroup>();
                    t.SetGroup(g);
                }
                Face(e, go);
                break;
            }
            case LayoutKind::Slider: {
                Slider& s = go.AddComponent<Slider>();
                if (e.interactable && e.group != "canvas") s.interactable = *e.interactable;
                break;
            }
            case LayoutKind::Scroll: {
                if (!e.color.empty()) Background(e, go, theme_.RadiusOf("panel"), true);
                ScrollView& view = go.AddComponent<ScrollView>();
                view.SetClipsChildren(true);
                view.horizontal = false;
                // Not recorded in `elements`, so it is reached by a path such as
                // "maskScroll/Content" and not by its name alone.
                GameObject& content = world_.CreateObject("Content", &go.transform());
                RectTransform& rect = content.AddComponent<RectTransform>();
                // Pivot and anchors both sit on the view's top edge, so content made taller grows
                // downwards. The width of 0 is added to the stretched anchors, giving the width of
                // the view.
                rect.SetPivot({0.5f, 1.0f});
                UiAnchors a;
                a.min = {0.0f, 1.0f};
                a.max = {1.0f, 1.0f};
                a.size = {0.0f, go.GetComponent<UiElement>()->height()};  // as tall as the view to begin with
                rect.SetAnchors(a);
                view.content = &rect;
                // The file's children of a scroll thus go into the content instead of directly
                // under the view.
                childParent = &content.transform();
                break;
            }
        }
    }

    // The fallback matters for buttons and toggles only; panels and scrolls call this just when
    // they have a colour.
    Image& Background(const LayoutElement& e, GameObject& go, float radius, bool outlined, const char* fallback = "panel") {
        Image& image = go.AddComponent<Image>();
        image.color = Colour(e.color, fallback);
        image.color.a *= GraphicAlpha(e);
        image.cornerRadius = radius;
        if (outlined) {
            image.outlineWidth = kPanelOutline;
            image.outlineColor = theme_.ColorOf("border");
        }
        return image;
    }

    // A control's icon and caption: an icon alone sits centred, beside a caption it takes the
    // left end.
    void Face(const LayoutElement& e, GameObject& go) {
        // This is the size written in the anchors, not a laid-out one. For a 200 by 60 control
        // with both parts, h is 60: the icon is 42 square and placed 30 from the left edge, and
        // the caption runs from 60 to 194.
        const Vector2 size = e.anchors.size;
        const float h = std::min(size.x, size.y);
        const bool both = !e.sprite.empty() && !e.text.empty();
        if (!e.sprite.empty()) {
            GameObject& icon = world_.CreateObject("Icon", &go.transform());
            RectTransform& rect = icon.AddComponent<RectTransform>();
            UiAnchors a;
            a.size = {h * 0.7f, h * 0.7f};
            if (both) {
                a.min = a.max = {0.0f, 0.5f};
                a.position = {h * 0.5f, 0.0f};
            }
            rect.SetAnchors(a);
            Image& image = icon.AddComponent<Image>();
            image.sprite = e.sprite;
            image.raycastTarget = false;
        }
        if (!e.text.empty()) {
            GameObject& caption = world_.CreateObject("Caption", &go.transform());
            RectTransform& rect = caption.AddComponent<RectTransform>();
            // Without an icon the caption keeps the same margin of 6 on the left and right.
            rect.SetAnchors(Stretch(both ? h : 6.0f, 0.0f, 6.0f, 0.0f));
            Text& text = caption.AddComponent<Text>();
            text.text = e.text;
            text.fontSize = FontSize(e.font, "button");
            // The element's own colour has gone to the background, so the caption takes the
            // theme's text colour.
            text.color = theme_.ColorOf("text");
            text.alignment = AlignmentOf(e.align);
            text.outline = e.outline;
            text.raycastTarget = false;
        }
    }

    World& world_;
    const Theme& theme_;
    HolderLayout& out_;
};

}  // namespace

int LayoutBuilder::SortingOrderOf(std::string_view holder) {
    // Steps of 10 by position: Message_Gui gets 10, ToastCustom_Gui 20, Loading_Gui 40. A holder
    // not in the list gets 0.
    for (size_t i = 0; i < std::size(kOverlays); ++i)
        if (kOverlays[i] == holder) return 10 * static_cast<int>(i + 1);
    return 0;
}

std::unique_ptr<HolderLayout> LayoutBuilder::Build(World& world, LayoutFile file, const Theme& theme, int sortingOrder) {
    auto out = std::make_unique<HolderLayout>();
    // Moved in before building, since the entries keep pointers to the file's elements. The
    // HolderLayout lives on the heap, so handing on the unique_ptr leaves those pointers valid;
    // moving `file` out later would not.
    out->file = std::move(file);
    Builder b(world, theme, *out);
    b.Root(out->file.root, sortingOrder);
    return out;
}

}  // namespace rf
