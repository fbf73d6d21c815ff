#pragma once
// Animator controllers and units for the attack and animation tests: a soldier whose "Swing"
// clip fires animation events at chosen clip times, and parameter-only controllers for drivers.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "units/AnimationEventListener.h"
#include "units/BotAnimation.h"
#include "weapons/WeaponMelee.h"

namespace rf::test {

inline AnimatorParameterDef Param(std::string name, AnimatorParameterType type, float defaultFloat = 0.0f) {
    AnimatorParameterDef p;
    p.name = std::move(name);
    p.type = type;
    p.defaultFloat = defaultFloat;
    return p;
}

// The parameters the drivers set; "Attack" is a trigger on a machine's own animator.
inline std::vector<AnimatorParameterDef> DriverParameters(bool attackIsTrigger = false) {
    using T = AnimatorParameterType;
    return {Param("Attack", attackIsTrigger ? T::Trigger : T::Bool), Param("Move", T::Bool), Param("Speed", T::Int),
            Param("Fly", T::Bool), Param("AttackID", T::Int), Param("Die", T::Trigger),
            Param("RandomAttackID", T::Int), Param("RandomDeathID", T::Int),
            Param("AttackSpeedMultiplier", T::Float, 1.0f), Param("MovementSpeedMultiplier", T::Float, 1.0f)};
}

inline std::shared_ptr<const AnimatorController> Build(const AnimatorControllerDef& def) {
    std::vector<std::string> errors;
    auto c = AnimatorController::Build(def, &errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return c;
}

inline AnimatorStateDef State(std::string name, std::string clip = "", std::string speedParameter = "") {
    AnimatorStateDef s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speedParameter = std::move(speedParameter);
    return s;
}

// A transition to `destination` when the bool or trigger `parameter` is set (none: always).
inline AnimatorTransitionDef To(std::string destination, std::string parameter = "") {
    AnimatorTransitionDef t;
    t.destination = std::move(destination);
    if (!parameter.empty()) t.conditions.push_back({std::move(parameter), AnimatorConditionMode::If, 0.0f});
    return t;
}

// Parameters only, standing in one state.
inline std::shared_ptr<const AnimatorController> ParameterController(bool attackIsTrigger = false) {
    AnimatorControllerDef def;
    def.name = attackIsTrigger ? "Machine" : "Crew";
    def.parameters = DriverParameters(attackIsTrigger);
    def.baseLayer.name = "Base";
    def.baseLayer.defaultState = "Stand";
    def.baseLayer.states.push_back(State("Stand"));
    return Build(def);
}

struct ClipEvent {
    float time;
    std::string function;
    int intParameter = 0;
};

// "Idle" until "Attack" is true, then the 1 s clip "Swing" at "AttackSpeedMultiplier" speed with
// `events`, back to "Idle" at its end.
inline std::shared_ptr<const AnimatorController> SoldierController(const std::vector<ClipEvent>& events) {
    AnimatorControllerDef def;
    def.name = "Soldier";
    def.parameters = DriverParameters();
    AnimationClipDef swing;
    swing.name = "Swing";
    swing.length = 1.0f;
    for (const ClipEvent& e : events) swing.events.push_back({e.time, e.function, e.intParameter});
    def.clips.push_back(swing);
    def.baseLayer.name = "Base";
    def.baseLayer.defaultState = "Idle";
    AnimatorStateDef idle = State("Idle");
    idle.transitions.push_back(To("Swing", "Attack"));
    AnimatorStateDef swingState = State("Swing", "Swing", "AttackSpeedMultiplier");
    AnimatorTransitionDef back = To("Idle");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    swingState.transitions.push_back(back);
    def.baseLayer.states = {idle, swingState};
    return Build(def);
}

// A melee weapon on a child of `unit`, high above the field so that it touches nobody.
inline WeaponMelee& AddSword(World& world, GameObject& unit, const std::string& name, Vector3 local = {0, 10, 0}) {
    GameObject& go = world.CreateObject(name, &unit.transform());
    go.transform().SetLocalPosition(local);
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({0.1f, 0.1f, 0.1f});
    return go.AddComponent<WeaponMelee>();
}

// A soldier: animator with `controller` and BotAnimation on its root, an event listener and two
// swords held by its attack dispatcher.
struct Soldier {
    BotInfo* info = nullptr;
    AllReferencesManager* hub = nullptr;
    Animator* animator = nullptr;
    BotAnimation* driver = nullptr;
    AnimationEventListener* listener = nullptr;
    BotAttack* attack = nullptr;
    WeaponMelee* sword1 = nullptr;
    WeaponMelee* sword2 = nullptr;
    BotMovement& move() const { return *info->movement(); }
};

inline Soldier AddSoldier(BattleFixture& f, const std::string& name, bool blue, Vector3 pos,
                          std::shared_ptr<const AnimatorController> controller, UnitOptions o = {}) {
    Soldier s;
    o.beforeHub = [&](GameObject& go) {
        s.animator = &go.AddComponent<Animator>(controller);
        s.driver = &go.AddComponent<BotAnimation>();
    };
    s.info = &f.AddUnit(name, blue, pos, o);
    GameObject& go = *s.info->unitObject;
    s.hub = go.GetComponent<AllReferencesManager>();
    s.listener = &go.AddComponent<AnimationEventListener>();
    s.attack = go.GetComponent<BotAttack>();
    s.sword1 = &AddSword(f.world, go, name + " Sword");
    s.sword2 = &AddSword(f.world, go, name + " Shield", {1, 10, 0});
    s.attack->weaponMelee1 = s.sword1;
    s.attack->weaponMelee2 = s.sword2;
    return s;
}

}  // namespace rf::test
