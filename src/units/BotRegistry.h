#pragma once
// The battle registry: every unit of a battle under its unique object name, in the order the
// army manager added them (ties between equally near enemies depend on that order). The records
// are owned by the army manager; the registry only points at them.
#include "core/OrderedMap.h"

namespace rf {

class BotInfo;
using BotRegistry = OrderedMap<BotInfo*>;

}  // namespace rf
