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
    return p ? p->gameObject().GetComponent<UiElement>() : nullptr;
}

Vector2 UiElement::size() const {
    const UiElement& h = rectHolder();
    if (h.rect_.fillParent)
        if (const UiElement* p = ParentElement()) return p->size();
    return h.rect_.size;
}

void UiElement::SetSize(Vector2 size) { rectHolder().rect_.size = size; }

Vector2 UiElement::pivot() const {
    const UiElement& h = rectHolder();
    if (h.rect_.fillParent)
        if (const UiElement* p = ParentElement()) return p->pivot();
    return h.rect_.pivot;
}

void UiElement::SetPivot(Vector2 pivot) { rectHolder().rect_.pivot = pivot; }
bool UiElement::fillsParent() const { return rectHolder().rect_.fillParent; }
void UiElement::SetFillsParent(bool fill) { rectHolder().rect_.fillParent = fill; }
bool UiElement::clipsChildren() const { return rectHolder().rect_.clipChildren; }
void UiElement::SetClipsChildren(bool clip) { rectHolder().rect_.clipChildren = clip; }

Vector2 UiElement::localPosition() const {
    Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

void UiElement::SetLocalPosition(Vector2 p) {
    Vector3 old = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, old.z});
}

Rect UiElement::LocalRect() const {
    Vector2 s = size(), pv = pivot();
    return {-pv.x * s.x, -pv.y * s.y, (1.0f - pv.x) * s.x, (1.0f - pv.y) * s.y};
}

Rect UiElement::ScreenRect() const {
    Rect l = LocalRect();
    const Transform& t = transform();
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
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    Vector3 p = transform().InverseTransformPoint({screen.x, screen.y, 0.0f});
    local = {p.x, p.y};
    return true;
}

bool UiElement::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenToLocalPoint(screen, local) && LocalRect().Contains(local);
}

Canvas* UiElement::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Canvas* UiElement::rootCanvas() const {
    Canvas* root = nullptr;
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
