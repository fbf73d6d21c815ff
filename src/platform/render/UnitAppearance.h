#pragma once
// What a renderer needs to know of a unit besides its shapes: the side whose colour its
// team-coloured shapes take (those on its object and below, down to a nearer appearance) and the
// level badge shown over it. Game code derives its unit dressing from this and keeps it current;
// the renderer reads only this.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/RenderListSlot.h"

namespace rf {

class GameObject;

class UnitAppearance : public Component {
public:
    bool isPlayerTeam = true;  // blue side; else red
    Ref<GameObject> badge;     // drawn while it is active in the hierarchy
    int badgeLevel = 1;        // 1 bronze, 2 silver, 3 gold

    void OnEnable() override;
    void OnDisable() override;
    // Place in the world's appearance list (for renderers).
    int renderIndex() const { return renderSlot_.index; }

private:
    friend class RenderLists;
    RenderListSlot renderSlot_;
};

}  // namespace rf
