#pragma once
// The main menu's display fight: a blue shield man and musketeer facing a red axe man and archer,
// stood from the templates of data/troops/menu. The melee pair swing at each other in the middle,
// the archer and the musketeer shoot harmless shots from the battle's pools at each other from
// the flanks. Nothing of it is registered with the battle controller; a battle hides the group.
#include <string>

namespace rf {

class BotMovement_Menu;
class GameContent;
class GameObject;
class Transform;
class World;
struct DataErrors;

// The four templates of the fight, in the order they are stood.
inline constexpr const char* kMenuFighters[] = {"MenuShieldMan", "MenuAxeMan", "MenuMusketeer", "MenuArcher"};

// Builds the fighters' templates in `world` and stands the fight in a group "MenuFight" under
// `parent` (at its origin, the blue side towards -x, the fight along x); null with the problems
// in `errors` when a template cannot be built.
GameObject* StandMenuFight(World& world, GameContent& content, Transform* parent, DataErrors& errors);

}  // namespace rf
