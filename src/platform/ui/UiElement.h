#pragma once
// Base of every interface component: the element's rectangle and the rules for whether it is
// drawn and whether it takes pointer input.
//
// Rectangle. An element's object carries one rectangle, held by the object's first UiElement
// component; every other element on the object reads and writes that same rectangle (a button
// and its image share one area). The rectangle is `size` (width, height in the parent's units)
// around the pivot, a point given as a fraction of the size ((0, 0) bottom left, (0.5, 0.5) the
// centre). The pivot sits at the object's local position, relative to the parent's pivot; the
// object's local scale and rotation apply as usual. Under a root Canvas these units are canvas
// units, and world positions are screen pixels (the root canvas's transform does the scaling),
// so tweens and game code may move elements through their transforms. An element that fills its
// parent takes the parent element's size and pivot, so at local position (0, 0) it covers it.
//
// Anchors. An anchored element is placed in its parent's rectangle instead of by hand: per axis,
// either at one point of the parent (a fraction, 0 = left or bottom edge) with its own size and
// `position` (canvas units from that point to the pivot), or stretched between two fractions minus
// the margins. Whenever an element's size or pivot changes, its anchored children (and theirs) are
// re-placed. A square element is made square after every placement: both sides take the smaller.
// SetSize and SetLocalPosition on an anchored element move its anchor size and offset along, so a
// place given by code holds across resizes; moving its transform directly (a tween) lasts until
// the next re-placement.
//
// Visibility and input. An element is drawn while it is enabled, its object is active in the
// hierarchy, it lies on a canvas and every Canvas on its object and above is enabled (a hidden
// layer hides all below).
// It takes pointer input when it is drawn, every UiTouchInput on its object and above is enabled
// and every CanvasGroup there blocks raycasts. Opacity is the product of the CanvasGroup alphas.
#include "core/Vector2.h"
#include "platform/Component.h"
#include "platform/ui/Rect.h"

namespace rf {

class Canvas;

struct UiAnchors {
    Vector2 min{0.5f, 0.5f};  // anchor fractions of the parent's rectangle; an axis where min and
    Vector2 max{0.5f, 0.5f};  // max differ stretches between them
    Vector2 position;         // pivot offset from the anchor point (added on stretched axes too)
    Vector2 size{100.0f, 100.0f};  // size on the axes that do not stretch
    float margins[4] = {0, 0, 0, 0};  // left, bottom, right, top insets of a stretch
};

class UiElement : public Component {
public:
    // Hit by the pointer hit test. Graphics and controls start true; plain rectangles false.
    bool raycastTarget = true;

    // Rectangle (shared by the object's elements; see above).
    Vector2 size() const;
    void SetSize(Vector2 size);
    float width() const { return size().x; }
    float height() const { return size().y; }
    Vector2 pivot() const;
    void SetPivot(Vector2 pivot);
    bool fillsParent() const;
    void SetFillsParent(bool fill);
    // Children are drawn and hit only inside this rectangle (a mask, e.g. a scroll view's window).
    bool clipsChildren() const;
    void SetClipsChildren(bool clip);
    // Anchoring (see above). SetAnchors places the element at once.
    bool anchored() const { return rectHolder().rect_.anchored; }
    const UiAnchors& anchors() const { return rectHolder().rect_.anchors; }
    void SetAnchors(const UiAnchors& anchors);
    // Drops the anchors; the element keeps its current place.
    void ClearAnchors() { rectHolder().rect_.anchored = false; }
    bool square() const { return rectHolder().rect_.square; }
    void SetSquare(bool square);
    // Re-places an anchored element in its parent (and squares it); nothing for others.
    void ApplyAnchors();
    // Re-places every anchored element below this one.
    void PlaceChildren();
    // Position of the pivot relative to the parent's pivot, in the parent's units (the transform's
    // local x and y; z is kept).
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 p);

    // The rectangle in the element's own units, relative to its pivot.
    Rect LocalRect() const;
    // Bounds of the rectangle on screen, in pixels (origin bottom left).
    Rect ScreenRect() const;
    // Bounds of the rectangle in canvas units of its root canvas (origin at the canvas's bottom left).
    Rect CanvasRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The screen point in the element's own units relative to its pivot; false for a collapsed
    // element (a zero scale), which no point can hit.
    bool ScreenToLocalPoint(Vector2 screen, Vector2& local) const;

    // Nearest Canvas on this object or above; null when the element is on no canvas.
    Canvas* canvas() const;
    // Outermost Canvas above (the one that scales to the screen); null when none.
    Canvas* rootCanvas() const;
    // The element this object's rectangle lives on (the object's first UiElement).
    const UiElement& rectHolder() const;
    UiElement& rectHolder();

    bool IsDrawn() const;
    bool ReceivesPointer() const;
    // Product of the alphas of the enabled CanvasGroups on this object and above.
    float GroupAlpha() const;

private:
    struct RectData {
        Vector2 size{100.0f, 100.0f};
        Vector2 pivot{0.5f, 0.5f};
        bool fillParent = false;
        bool clipChildren = false;
        bool anchored = false;
        bool square = false;
        UiAnchors anchors;
    };
    const UiElement* ParentElement() const;
    // Sets the rectangle's size and re-places the children (the anchors stay).
    void Resize(Vector2 size);
    // Where the anchors put the pivot without the offset, and the size; false when not anchored
    // or without a parent element.
    bool AnchorPlacement(Vector2& base, Vector2& size) const;

    RectData rect_;
};

}  // namespace rf
