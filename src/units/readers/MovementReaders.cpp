/*
 * Fills the three movement components and the crash component from template data and registers
 * each reader under its component's name. The movement readers share one helper for the common
 * field and then add their own. Running state such as the charge flag is not read.
 */
#include "units/readers/MovementReaders.h"

#include "platform/templates/ComponentRegistry.h"
#include "units/BotCrash.h"
#include "units/ChariotMovement.h"
#include "units/HorseMovement.h"
#include "units/HumanMovement.h"

namespace rf {

namespace {

// Body, speeds and turning parts come from the hub and the stats at the battle start; only the
// turning rhythm is template data.
void ReadBasic(BasicMovement& m, FieldReader& f) { f.Bool("skipRotateFrame", m.skipRotateFrame); }

void ReadHuman(HumanMovement& m, FieldReader& f) {
    ReadBasic(m, f);
    f.Bool("isStationary", m.isStationary);
}

void ReadHorse(HorseMovement& m, FieldReader& f) {
    ReadBasic(m, f);
    // No bound is set: a negative distance moves the aim point to the other side of the target.
    f.Float("lookAtRightDist", m.lookAtRightDist);
}

// Wheeled movement adds no field of its own to the common one.
void ReadChariot(ChariotMovement& m, FieldReader& f) { ReadBasic(m, f); }

void ReadCrash(BotCrash& c, FieldReader& f) {
    // As with the two damages below, 0 is accepted and a negative value is an error; a field that
    // was not read keeps its default unchecked.
    if (f.Float("timeBetween_Collide", c.timeBetween_Collide)) f.AtLeast("timeBetween_Collide", c.timeBetween_Collide, 0.0f);
    if (f.Float("start_damage", c.start_damage)) f.AtLeast("start_damage", c.start_damage, 0.0f);
    if (f.Float("receive_damage", c.receive_damage)) f.AtLeast("receive_damage", c.receive_damage, 0.0f);
}

}  // namespace

// The common movement has no entry of its own; its field is reached through the three kinds
// registered here.
void RegisterMovementComponents(ComponentRegistry& registry) {
    registry.Add<HumanMovement>("HumanMovement", ReadHuman);
    registry.Add<HorseMovement>("HorseMovement", ReadHorse);
    registry.Add<ChariotMovement>("ChariotMovement", ReadChariot);
    registry.Add<BotCrash>("BotCrash", ReadCrash);
}

}  // namespace rf
