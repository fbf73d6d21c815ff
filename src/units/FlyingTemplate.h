#pragma once
// The load-time check of a troop that can fly: a template whose movement sets `canFly` must carry
// the whole flight (the BotFly executor, a ground detector and a fly_shadow on its hub, and the
// clips "Fly" and "Fly Attack" in its animator). Without them a take-off would leave the unit in
// FLY for good, unhurt and never landing, and the battle would never end.
#include <string>
#include <string_view>

namespace rf {

class GameObject;
struct DataErrors;

// True when `root` does not fly or has every flight part; otherwise one line naming `source`,
// the troop and what is missing goes to `errors`.
bool CheckFlyingTemplate(GameObject& root, std::string_view troop, const std::string& source, DataErrors& errors);

}  // namespace rf
