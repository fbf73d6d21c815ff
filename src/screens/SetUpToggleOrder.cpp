/*
 * Holds one constant table that gives each troop type its position in the toggle binding.
 */
#include "screens/SetUpToggleOrder.h"

namespace rf {

// The position carries the meaning, so reordering moves toggles to other troops. An entry beyond
// kTroopCount fails to compile, while a missing one silently becomes the enum's zero value.
const Army kSetUpToggleOrder[kTroopCount] = {
    Army::Archer,     Army::CannonMan, Army::Gladiator,   Army::Knight,       Army::Man,        Army::CatapultMan, Army::Musketeer,
    Army::AxeMan,     Army::ShieldMan, Army::SpearMan,    Army::Giant,        Army::Guard,      Army::Ballista,    Army::Crossbow,
    Army::WarElephant, Army::Kamikaze, Army::Ninja,       Army::AK47,         Army::M16,        Army::MageTower,   Army::Chariot,
    Army::Camel,      Army::Pirate,    Army::Hwacha,      Army::Mage,         Army::BearRider,  Army::OrganGun,    Army::TrebuchetMan,
    Army::Berseker,   Army::Spartan,   Army::Sentinel,    Army::SamuraiNEW,   Army::FireDragonNEW, Army::Minigun,  Army::Rhino,
    Army::Guardian,   Army::Wolf};

}  // namespace rf
