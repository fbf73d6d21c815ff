#include "army/MenuFight.h"

#include "army/GameContent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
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

// The fighters' templates built in a world, kept so that a main scene built again (after the
// tutorial) stands its fight from the same templates instead of building four more.
class MenuFightTemplates final : public WorldSystem {
public:
    explicit MenuFightTemplates(World& world) : WorldSystem(world) {}
    int Order() const override { return 1000; }
    Ref<GameObject> built[4];
};

}  // namespace

GameObject* StandMenuFight(World& world, GameContent& content, Transform* parent, DataErrors& errors) {
    const GameObject* templates[4] = {};
    MenuFightTemplates& kept = world.system<MenuFightTemplates>();
    for (int i = 0; i < 4; ++i) {
        if (!kept.built[i].Get()) kept.built[i] = content.BuildSceneTemplate(world, kMenuFighters[i], errors);
        templates[i] = kept.built[i].Get();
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
