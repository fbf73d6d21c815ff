#include "battle/PhysicsLayers.h"

#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

namespace rf {

void SetUpPhysicsLayers(PhysicsWorld& physics) {
    using namespace layers;
    const std::pair<int, const char*> names[] = {{kBot, "Bot"},          {kBot2, "Bot2"},         {kWeapon, "Weapon"},
                                                 {kWeapon2, "Weapon2"},  {kDetectBot, "DetectBot"}, {kDetectBot2, "DetectBot2"},
                                                 {kGround, "Ground"},    {kGroundArmy, "GroundArmy"},  {kRagdoll, "Ragdoll"}};
    for (const auto& [layer, name] : names) LayerMask::SetLayerName(layer, name);

    const int game[] = {kDefault, kBot, kBot2, kWeapon, kWeapon2, kDetectBot, kDetectBot2, kGround, kGroundArmy, kRagdoll};
    for (int a : game)
        for (int b : game) physics.SetLayersTouch(a, b, false);
    for (int other = 0; other < LayerMask::kLayerCount; ++other) physics.SetLayersTouch(kGroundArmy, other, false);
    auto touch = [&](int a, int b) { physics.SetLayersTouch(a, b, true); };
    // Bodies push each other, stand on the ground and meet the scenery. A living unit's body is held
    // upright at its height, so the level ground never pairs with it (a floor layer); fallen
    // bodies, projectiles and anything else free to fall still land on it.
    physics.SetFloorLayer(kGround, true);
    for (int unit : {kBot, kBot2}) {
        touch(unit, kBot);
        touch(unit, kBot2);
        touch(unit, kGround);
        touch(unit, kDefault);
    }
    // Weapons hit the other side's units and stop on the ground.
    touch(kWeapon, kBot);
    touch(kWeapon2, kBot2);
    touch(kWeapon, kGround);
    touch(kWeapon2, kGround);
    touch(kWeapon, kDefault);
    touch(kWeapon2, kDefault);
    // Ground detectors of flyers sense the enemy units.
    touch(kDetectBot, kBot);
    touch(kDetectBot2, kBot2);
    // Fallen bodies lie on the ground and on each other.
    touch(kRagdoll, kGround);
    touch(kRagdoll, kRagdoll);
    touch(kRagdoll, kDefault);
    touch(kDefault, kDefault);
    touch(kDefault, kGround);
}

}  // namespace rf
