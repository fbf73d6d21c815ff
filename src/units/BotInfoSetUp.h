#pragma once
// Dresses a unit for its side and stat level: which side's colour its team-coloured shapes take,
// the equipment pieces of its level, and the level badge shown while armies are placed.
// The renderer sees it as a UnitAppearance: the side (`isPlayerTeam`) and the badge. The side's
// colour reaches every shape below the unit (hidden pieces and the ragdoll's copies included),
// since the renderer takes it from the nearest appearance above a shape.
//
// Level pieces are found by name when the template is built (Init): an object whose lower-cased
// name contains "level1" shows at stat level 0, "level2" at 1, "level3" at 2, counting levels as
// the player sees them. Pieces are looks only: one that holds a volume, a weapon or a projectile
// start point is refused with its template.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/UnitAppearance.h"

namespace rf {

class GameObject;

class BotInfoSetUp : public Behaviour<BotInfoSetUp, UnitAppearance> {
public:
    std::vector<Ref<GameObject>> Level_0_GOs;  // equipment shown at stat level 0
    std::vector<Ref<GameObject>> Level_1_GOs;  // at stat level 1
    std::vector<Ref<GameObject>> Level_2_GOs;  // at stat level 2
    Ref<GameObject> spriteLvL;                 // the level badge (child "SpriteLvL"), may be none
    bool isBoss = false;                       // bosses show no badge

    std::string badgeSprite;    // picture the badge shows

    // The badge the renderer draws is the unit's "SpriteLvL".
    void Awake() override;
    // Template preparation: the three level lists from the pieces' names (depth first from the
    // unit's root, the root included) and the badge from the child "SpriteLvL".
    void Init();

    // Deactivates every equipment piece of the three levels.
    void ResetGOs();
    // Activates the pieces of level 0, 1 or 2; any other level activates none.
    void SetGOs(int statsLvL);
    // Team colour for every team-coloured shape of the unit.
    void SetTeam(bool isPlayer);
    // Shows the badge with `sprite`, turned to face the camera side of its team; bosses none.
    void SetSpriteLvL(const std::string& sprite, bool isPlayer);
    void CloseSpriteLvL();
};

}  // namespace rf
