#pragma once
// A window onto a larger content rectangle. `content` must be a direct child of the viewport
// (`viewport`, or the scroll view itself when unset); the viewport clips what it shows. The
// normalized position places the content per axis: x 0 shows its left edge, 1 its right edge;
// y 0 shows its bottom, 1 its top. Dragging moves the content with the pointer along the enabled
// axes, held within those limits (no elastic overshoot, no inertia); an axis whose content is not
// larger than the viewport does not drag. Any change of position calls onValueChanged with the new
// normalized position. Listeners are not copied with the view; `content` and `viewport` are.
#include "core/Vector2.h"
#include "platform/Ref.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace rf {

class ScrollView : public Behaviour<ScrollView, UiElement>, public IPointerHandler {
public:
    Ref<UiElement> content;
    Ref<UiElement> viewport;
    bool horizontal = true;
    bool vertical = true;
    UiEvent<Vector2> onValueChanged;

    // The content's size in the viewport's units.
    Vector2 contentSize() const;
    void SetContentSize(Vector2 size);
    // (0, 0) when there is no content.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // Moves the content by a distance in the viewport's units along the enabled axes, within the
    // limits.
    void ScrollBy(Vector2 delta);

    uint32_t HandledPointerEvents() const override { return kPointerDrag; }
    void OnDrag(const PointerEvent& e) override;

private:
    const UiElement& view() const {
        if (const UiElement* v = viewport.Get()) return *v;
        return *this;
    }
    void Notify(Vector2 before);
};

}  // namespace rf
