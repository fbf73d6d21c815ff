/*
 * Scrolls by moving the content inside the view. Measure reduces each axis to the two minimum
 * edges and the hidden length, and reading, setting and dragging the position build on it. Changes
 * made by SetNormalizedPosition and ScrollBy end in Notify, which compares against the position
 * taken before the move; SetContentSize doesn't go through it.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace rf {

namespace {
// Serves both as a length in view units and as the smallest change in normalized position worth
// reporting.
constexpr float kEpsilon = 1e-4f;

// hidden is the content length minus the view length, so it is negative when the content is
// smaller than the view.
struct Axis {
    float viewMin, contentMin, hidden;
};

// Content and view extents along one axis (0 = x, 1 = y), in the viewport's units.
Axis Measure(const UiElement& view, const UiElement& content, int axis) {
    Rect v = view.LocalRect();
    Vector2 pos = content.localPosition();
    Vector3 scale = content.transform().localScale();
    Vector2 size = content.size(), pivot = content.pivot();
    if (axis == 0) {
        float w = size.x * scale.x;
        return {v.xMin, pos.x - pivot.x * w, w - v.width()};
    }
    float h = size.y * scale.y;
    return {v.yMin, pos.y - pivot.y * h, h - v.height()};
}

// 0 means the minimum edges meet, 1 the maximum edges. With viewMin 0, contentMin -50 and hidden
// 200 the result is 0.25. Content that fits has no range to divide by, so it reads as 0 or 1.
float NormalizedOf(const Axis& a) {
    if (a.hidden > kEpsilon) return (a.viewMin - a.contentMin) / a.hidden;
    return a.viewMin > a.contentMin + kEpsilon ? 1.0f : 0.0f;
}
}  // namespace

Vector2 ScrollView::contentSize() const { return content ? content->size() : Vector2{}; }

void ScrollView::SetContentSize(Vector2 size) {
    if (content) content->SetSize(size);
}

Vector2 ScrollView::normalizedPosition() const {
    const UiElement* c = content.Get();
    if (!c) return {};
    return {NormalizedOf(Measure(view(), *c, 0)), NormalizedOf(Measure(view(), *c, 1))};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    UiElement* c = content.Get();
    if (!c) return;
    Vector2 before = normalizedPosition();
    Vector2 p = c->localPosition();
    Vector3 scale = c->transform().localScale();
    Vector2 size = c->size(), pivot = c->pivot();
    Axis x = Measure(view(), *c, 0), y = Measure(view(), *c, 1);
    // Solves the normalized formula for the content's edge, then adds the pivot offset: 0.25 of
    // 200 hidden puts the edge at -50, and a pivot of 0.5 on a width of 300 gives x = 100. The
    // input isn't clamped, and the horizontal and vertical flags aren't consulted.
    p.x = x.viewMin - position.x * x.hidden + pivot.x * size.x * scale.x;
    p.y = y.viewMin - position.y * y.hidden + pivot.y * size.y * scale.y;
    c->SetLocalPosition(p);
    Notify(before);
}

void ScrollView::ScrollBy(Vector2 delta) {
    UiElement* c = content.Get();
    if (!c) return;
    Vector2 before = normalizedPosition();
    Vector2 p = c->localPosition();
    for (int axis = 0; axis < 2; ++axis) {
        bool enabledAxis = axis == 0 ? horizontal : vertical;
        Axis a = Measure(view(), *c, axis);
        if (!enabledAxis || a.hidden <= kEpsilon) continue;
        // The content's minimum edge may range from viewMin - hidden (at 1) to viewMin (at 0).
        float d = axis == 0 ? delta.x : delta.y;
        // With viewMin 0, hidden 200 and contentMin -50, a delta of 80 stops at 0, so the content
        // moves by 50. Skipping axes with nothing hidden also keeps the lower bound below the
        // upper one, as std::clamp requires.
        float newMin = std::clamp(a.contentMin + d, a.viewMin - a.hidden, a.viewMin);
        (axis == 0 ? p.x : p.y) += newMin - a.contentMin;
    }
    c->SetLocalPosition(p);
    Notify(before);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    // Screen pixels to the viewport's units.
    Vector3 scale = view().transform().lossyScale();
    // A view scaled to zero has no usable conversion, so the drag is ignored; at scale 1.5, 30
    // pixels become 20 units.
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    ScrollBy({e.delta.x / scale.x, e.delta.y / scale.y});
}

void ScrollView::Notify(Vector2 before) {
    Vector2 now = normalizedPosition();
    if (std::fabs(now.x - before.x) > kEpsilon || std::fabs(now.y - before.y) > kEpsilon) onValueChanged.Invoke(now);
}

}  // namespace rf
