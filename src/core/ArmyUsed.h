#pragma once
// One unit of an army that went into battle, kept so that a retry can stand it again: its troop
// type and its world pose when the battle started. A unit whose level is fixed (loaded from a
// battle file, or the mirror of one) keeps that level; any other comes back at the troop's
// stored level of the moment.
#include <cstdint>
#include <optional>

#include "core/Army.h"
#include "core/Quaternion.h"
#include "core/Vector3.h"

namespace rf {

struct ArmyUsed {
    Army army = Army::None;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    std::optional<int32_t> statsLvL;  // the fixed level, or none
};

}  // namespace rf
