#pragma once
// The game's physics layers and which of them touch. Blue units stand on "Bot", red on "Bot2";
// blue weapons and projectiles fly on "Weapon2" and hit red units, red ones on "Weapon" and hit blue
// units; a flyer's ground detector ("DetectBot2" blue, "DetectBot" red) senses enemy units; fallen
// bodies lie on the ragdoll layer, which touches only the ground and other fallen bodies.
namespace rf {

class PhysicsWorld;

namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kBot = 8;
inline constexpr int kBot2 = 9;
inline constexpr int kWeapon = 10;
inline constexpr int kWeapon2 = 11;
inline constexpr int kDetectBot = 12;
inline constexpr int kDetectBot2 = 13;
inline constexpr int kGround = 14;
// The placement quads of the two halves: only placement rays look for them, nothing touches them.
inline constexpr int kGroundArmy = 15;
inline constexpr int kRagdoll = 17;
}  // namespace layers

// Names the layers (process-wide) and sets the collision matrix of `physics`.
void SetUpPhysicsLayers(PhysicsWorld& physics);

}  // namespace rf
