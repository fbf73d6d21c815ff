#pragma once
// Animator controllers described as data.
//
//   {"parameters": {"Attack": "Trigger", "AttackSpeedMultiplier": {"type": "Float", "default": 1}},
//    "clips": {"Swing": {"length": 0.8, "loop": false,
//                        "bones": {"Spine/Arm_R": {"rotation": [[0, 0, 0, 0], [0.4, -80, 0, 0]],
//                                                   "position": [[0, 0, 1.2, 0]]}},
//                        "events": [[0.4, "Attack_Melee1"], [0.5, "PlayAudio", 2]]}},
//    "layer": MACHINE,
//    "anyState": [TRANSITION, ...]}
//   MACHINE: {"default": "Idle", "states": {"Idle": {"clip": "Idle", "speed": 1,
//             "speedParameter": "MovementSpeedMultiplier", "transitions": [TRANSITION]}},
//             "machines": {"Attacks": MACHINE}, "entry": [TRANSITION], "exit": [TRANSITION]}
//   TRANSITION: {"to": "Run" | "exit": true, "when": [["Attack"], ["State", "Equals", 2]],
//                "exitTime": 0.9, "duration": 0.1, "offset": 0, "toSelf": false}
// Bone keys are [time, x, y, z] (positions) and [time, pitch, yaw, roll] (rotations, degrees).
#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/templates/FieldReader.h"

namespace rf {

// The controller, or null with every problem recorded under `path`.
std::shared_ptr<const AnimatorController> ReadAnimatorController(const Json& data, const std::string& path, DataErrors& errors);

}  // namespace rf
