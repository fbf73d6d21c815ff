/*
 * Computes interface rectangles, keeps anchored children in place and decides what is drawn and
 * hit. The elements of an object share one rectangle, reached through rectHolder. A change of size
 * or pivot runs PlaceChildren, which calls ApplyAnchors on anchored children; that calls Resize,
 * so the change travels down the tree until sizes stop changing. Screen queries start from the
 * local rectangle and the transform, and the visibility checks walk up the parents.
 */
#include "platform/ui/UiElement.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTouchInput.h"

namespace rf {

const UiElement& UiElement::rectHolder() const {
    const UiElement* first = gameObject().GetComponent<UiElement>();
    return first ? *first : *this;
}

UiElement& UiElement::rectHolder() { return const_cast<UiElement&>(static_cast<const UiElement*>(this)->rectHolder()); }

const UiElement* UiElement::ParentElement() const {
    const Transform* p = transform().parent();
    // Looks at the direct parent only: an object without an element in between cuts the link, and
    // AnchorPlacement then returns false.
    return p ? p->gameObject().GetComponent<UiElement>() : nullptr;
}

Vector2 UiElement::size() const {
    const UiElement& h = rectHolder();
    // A parent that itself fills passes the question further up, so a stored size is used only
    // where the chain ends.
    if (h.rect_.fillParent)
        if (const UiElement* p = ParentElement()) return p->size();
    return h.rect_.size;
}

void UiElement::SetSize(Vector2 size) {
    RectData& r = rectHolder().rect_;
    // An anchored element keeps a size given by code across re-placements (on the axes its
    // anchors do not stretch).
    if (r.anchored) {
        // Otherwise the next ApplyAnchors would bring back the old size. A stretched axis is
        // computed from the parent, so its size is not stored in the anchors.
        if (r.anchors.min.x == r.anchors.max.x) r.anchors.size.x = size.x;
        if (r.anchors.min.y == r.anchors.max.y) r.anchors.size.y = size.y;
    }
    Resize(size);
}

void UiElement::Resize(Vector2 size) {
    RectData& r = rectHolder().rect_;
    // An unchanged size ends the pass down the tree here.
    if (r.size == size) return;
    r.size = size;
    PlaceChildren();
}

Vector2 UiElement::pivot() const {
    const UiElement& h = rectHolder();
    if (h.rect_.fillParent)
        if (const UiElement* p = ParentElement()) return p->pivot();
    return h.rect_.pivot;
}

void UiElement::SetPivot(Vector2 pivot) {
    RectData& r = rectHolder().rect_;
    if (r.pivot == pivot) return;
    r.pivot = pivot;
    if (r.anchored) ApplyAnchors();
    // Needed even after ApplyAnchors, whose Resize skips the children when the size is the same;
    // their anchor points are measured from this pivot.
    PlaceChildren();
}

bool UiElement::fillsParent() const { return rectHolder().rect_.fillParent; }

void UiElement::SetFillsParent(bool fill) {
    rectHolder().rect_.fillParent = fill;
    PlaceChildren();
}

void UiElement::SetAnchors(const UiAnchors& anchors) {
    RectData& r = rectHolder().rect_;
    r.anchors = anchors;
    r.anchored = true;
    ApplyAnchors();
}

void UiElement::SetSquare(bool square) {
    rectHolder().rect_.square = square;
    if (square && rectHolder().rect_.anchored) ApplyAnchors();
    else if (square) {
        Vector2 s = size();
        float side = std::min(s.x, s.y);
        SetSize({side, side});
    }
}

bool UiElement::AnchorPlacement(Vector2& base, Vector2& size) const {
    const UiElement& h = rectHolder();
    const UiElement* parent = h.ParentElement();
    if (!h.rect_.anchored || !parent) return false;
    const UiAnchors& a = h.rect_.anchors;
    const Rect p = parent->LocalRect();
    const float amin[2] = {a.min.x, a.min.y}, amax[2] = {a.max.x, a.max.y};
    const float pmin[2] = {p.xMin, p.yMin}, psz[2] = {p.width(), p.height()};
    const float piv[2] = {h.rect_.pivot.x, h.rect_.pivot.y}, own[2] = {a.size.x, a.size.y};
    float b[2], s[2];
    for (int i = 0; i < 2; ++i) {
        if (amin[i] == amax[i]) {
            s[i] = own[i];
            b[i] = pmin[i] + amin[i] * psz[i];
        } else {
            // Margins run left, bottom, right, top, so i is the low side and i + 2 the high one.
            // With a parent from -100 to 100, fractions 0.25 and 0.75 and margins of 10, lo is
            // -40, hi is 40, the size 80 and, for a pivot of 0.5, the base 0.
            const float lo = pmin[i] + amin[i] * psz[i] + a.margins[i];
            const float hi = pmin[i] + amax[i] * psz[i] - a.margins[i + 2];
            // Margins wider than the span give a size of zero, not a negative one.
            s[i] = std::max(hi - lo, 0.0f);
            b[i] = lo + piv[i] * s[i];
        }
    }
    if (h.rect_.square) s[0] = s[1] = std::min(s[0], s[1]);  // squared around the pivot
    base = {b[0], b[1]};
    size = {s[0], s[1]};
    return true;
}

void UiElement::ApplyAnchors() {
    UiElement& h = rectHolder();
    Vector2 base, size;
    if (!AnchorPlacement(base, size)) return;
    // While the fill flag is set, size() would return the parent's size and ignore the one
    // computed here.
    h.rect_.fillParent = false;
    Vector3 old = h.transform().localPosition();
    h.transform().SetLocalPosition({base.x + h.rect_.anchors.position.x, base.y + h.rect_.anchors.position.y, old.z});
    h.Resize(size);
}

void UiElement::PlaceChildren() {
    for (Transform* child : transform().children()) {
        UiElement* e = child->gameObject().GetComponent<UiElement>();
        if (!e) continue;
        // e is its object's first element, so its rect_ is the shared one. A filling child changes
        // size without a Resize of its own, so its children are visited directly.
        if (e->rect_.anchored) e->ApplyAnchors();
        else if (e->rect_.fillParent) e->PlaceChildren();
    }
}
bool UiElement::clipsChildren() const { return rectHolder().rect_.clipChildren; }
void UiElement::SetClipsChildren(bool clip) { rectHolder().rect_.clipChildren = clip; }

Vector2 UiElement::localPosition() const {
    Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

void UiElement::SetLocalPosition(Vector2 p) {
    // An anchored element keeps a place given by code across re-placements: the offset from its
    // anchor point moves with it.
    Vector2 base, size;
    // ApplyAnchors adds this offset back: with the base at 100 and p at 80 it stores -20.
    if (AnchorPlacement(base, size)) rectHolder().rect_.anchors.position = p - base;
    Vector3 old = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, old.z});
}

Rect UiElement::LocalRect() const {
    Vector2 s = size(), pv = pivot();
    // Size 100 by 40 with pivot (0.5, 0) gives x from -50 to 50 and y from 0 to 40.
    return {-pv.x * s.x, -pv.y * s.y, (1.0f - pv.x) * s.x, (1.0f - pv.y) * s.y};
}

Rect UiElement::ScreenRect() const {
    Rect l = LocalRect();
    const Transform& t = transform();
    // All four corners are needed because rotation can put the extremes at any of them.
    Vector3 corners[4] = {t.TransformPoint({l.xMin, l.yMin, 0}), t.TransformPoint({l.xMax, l.yMin, 0}),
                          t.TransformPoint({l.xMin, l.yMax, 0}), t.TransformPoint({l.xMax, l.yMax, 0})};
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vector3& c : corners) {
        r.xMin = std::min(r.xMin, c.x);
        r.yMin = std::min(r.yMin, c.y);
        r.xMax = std::max(r.xMax, c.x);
        r.yMax = std::max(r.yMax, c.y);
    }
    return r;
}

Rect UiElement::CanvasRect() const {
    Rect r = ScreenRect();
    const Canvas* root = rootCanvas();
    float s = root ? root->scaleFactor() : 1.0f;
    if (s <= 0.0f) s = 1.0f;
    return {r.xMin / s, r.yMin / s, r.xMax / s, r.yMax / s};
}

bool UiElement::ScreenToLocalPoint(Vector2 screen, Vector2& local) const {
    Vector3 scale = transform().lossyScale();
    // A zero scale cannot be inverted; local is then left untouched.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    Vector3 p = transform().InverseTransformPoint({screen.x, screen.y, 0.0f});
    local = {p.x, p.y};
    return true;
}

bool UiElement::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // Tested in local units, so a rotated element is hit by its real shape, not by its wider
    // ScreenRect bounds.
    return ScreenToLocalPoint(screen, local) && LocalRect().Contains(local);
}

Canvas* UiElement::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Canvas* UiElement::rootCanvas() const {
    Canvas* root = nullptr;
    // Going on to the top makes the last canvas found the outermost one.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

bool UiElement::IsDrawn() const {
    if (!isActiveAndEnabled()) return false;
    bool onCanvas = false;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            if (!c->enabled()) return false;
            onCanvas = true;
        }
    return onCanvas;
}

bool UiElement::ReceivesPointer() const {
    if (!IsDrawn()) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const UiTouchInput* input = t->gameObject().GetComponent<UiTouchInput>(); input && !input->enabled())
            return false;
    return CanvasGroup::BlocksRaycastsAt(gameObject());
}

float UiElement::GroupAlpha() const { return CanvasGroup::GroupAlphaAt(gameObject()); }

}  // namespace rf
