#include "army/MenuFight.h"

#include "army/GameContent.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "units/BotMovement_Menu.h"

namespace rf {

namespace {

struct Stand {
    Vector3 at;   // in the group's space
    float yaw;    // blue faces +x, red -x
    int target;   // the fighter it shoots at or fights (index into kMenuFighters)
};

// Shield man and axe man within reach of each other's blades; musketeer and archer on the flanks,
// 14 m apart.
constexpr Stand kStands[] = {
    {{-0.85f, 0.0f, -1.5f}, 90.0f, 1},
    {{0.85f, 0.0f, -1.5f}, 270.0f, 0},
    {{-7.0f, 0.0f, 2.5f}, 90.0f, 3},
    {{7.0f, 0.0f, 2.5f}, 270.0f, 2},
};

}  // namespace

GameObject* StandMenuFight(World& world, GameContent& content, Transform* parent, DataErrors& errors) {
    const GameObject* templates[4] = {};
    for (int i = 0; i < 4; ++i) {
        templates[i] = content.BuildSceneTemplate(world, kMenuFighters[i], errors);
        if (templates[i] == nullptr) return nullptr;
    }
    GameObject& group = world.CreateObject("MenuFight", parent);
    GameObject* fighters[4] = {};
    for (int i = 0; i < 4; ++i) {
        fighters[i] = &world.Instantiate(*templates[i], &group.transform());
        fighters[i]->SetName(kMenuFighters[i]);
        fighters[i]->transform().SetLocalPosition(kStands[i].at);
        fighters[i]->transform().SetLocalRotation(Quaternion::Euler(0.0f, kStands[i].yaw, 0.0f));
    }
    for (int i = 0; i < 4; ++i)
        if (BotMovement_Menu* m = fighters[i]->GetComponent<BotMovement_Menu>())
            m->target = &fighters[kStands[i].target]->transform();
    return &group;
}

}  // namespace rf
