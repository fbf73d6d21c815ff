#pragma once
// Walking movement of soldiers on foot. Today it carries only its template data: `isStationary`
// marks a unit that turns and attacks but never walks (a tower). Moving and turning the body on
// each physics step come with the ground movement work.
#include "platform/Component.h"

namespace rf {

class HumanMovement : public Behaviour<HumanMovement> {
public:
    bool isStationary = false;  // the unit never moves
};

}  // namespace rf
