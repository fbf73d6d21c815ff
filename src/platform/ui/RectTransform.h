#pragma once
// A plain rectangle: an element with an area and no look of its own, for panels, containers and
// scroll content. It is not a raycast target unless told so.
#include "platform/ui/UiElement.h"

namespace rf {

class RectTransform : public Behaviour<RectTransform, UiElement> {
public:
    RectTransform() { raycastTarget = false; }
};

}  // namespace rf
