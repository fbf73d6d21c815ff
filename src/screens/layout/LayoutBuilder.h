#pragma once
// Makes a layout file into scene objects: the root becomes a root Canvas (scaled to fit the
// 1280 x 720 reference, drawn at `sortingOrder`) with a UiTouchInput and a CanvasGroup, and each
// element an object of its name carrying a RectTransform (its anchored rectangle) and the
// components of its kind:
// - panel: with a `color`, a rounded Image (the theme's panel radius) with a 2-unit `border`
//   outline that keeps taps off what lies behind; without one an invisible container;
// - image: an Image of its sprite, tinted by `color` (white by default), `fill` making it Filled;
// - text: a Text of its size (`body` by default) and colour (`text`), `outline` for the dark ring;
// - button, toggle: a rounded Image (the button radius; `primary` and `border` by default)
//   with the Button or Toggle, a child "Icon" image for a sprite and a child "Caption" text for a
//   text; a toggle that is on is outlined in `gold`; toggles with one `group` name share a
//   ToggleGroup on the root;
// - slider: a Slider; scroll: a clipping ScrollView whose child "Content" (stretched over the
//   view's width, its top at the view's top) holds the element's children.
// `group: "canvas"` adds a CanvasGroup (`alpha` and `interactable` then apply to it; otherwise to
// the graphic and the control). Elements start inactive with `active: false`; square ones join
// AspectRatioRects.
#include <memory>

#include "screens/layout/HolderLayout.h"

namespace rf {

class Theme;
class World;

class LayoutBuilder {
public:
    // The holders draw in this order: the screens (0), then Message_Gui, ToastCustom_Gui,
    // Animation_Gui and Loading_Gui on top, in that order.
    static int SortingOrderOf(std::string_view holder);

    static std::unique_ptr<HolderLayout> Build(World& world, LayoutFile file, const Theme& theme, int sortingOrder);
};

}  // namespace rf
