// Projectile and grave-cross pools: start copies, looks by level, taking the first hidden copy,
// growth by exactly one, resets, placement under a scaled pool, and the pools built from data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/templates/TemplateLibrary.h"
#include "weapons/BasicPoolManager.h"
#include "weapons/CrossPoolManager.h"
#include "weapons/WeaponMelee.h"
#include "weapons/readers/WeaponReaders.h"

using namespace rf;

namespace {

void ExpectVec(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// A projectile pool whose level templates are named "L1".."L3" with local scales 1, 2 and 3; the
// pool wakes once its templates and start number are set.
struct ProjectilePool {
    World world;
    BasicPoolManager* pool = nullptr;

    explicit ProjectilePool(int levels, int32_t startNumber = 0, float poolScale = 1.0f) {
        GameObject& go = world.CreateObject("Pool");
        go.SetTag("PoolManager_ArrowBow");
        go.transform().SetLocalScale({poolScale, poolScale, poolScale});
        go.SetActive(false);
        pool = &go.AddComponent<BasicPoolManager>();
        Ref<GameObject>* items[] = {&pool->item_level1, &pool->item_level2, &pool->item_level3};
        const char* const kNames[] = {"L1", "L2", "L3"};
        for (int i = 0; i < levels; ++i) {
            GameObject& t = world.CreateTemplate(kNames[i]);
            const float s = static_cast<float>(i + 1);
            t.transform().SetLocalScale({s, s, s});
            *items[i] = &t;
        }
        pool->startNumber = startNumber;
        go.SetActive(true);
    }
    // The template name a copy was made from and whether it is shown, e.g. "L2+" / "L2-".
    static std::string State(const BasicPoolManager::PoolData& d) {
        return d.sceneObject->name() + (d.sceneObject->activeSelf() ? "+" : "-");
    }
    std::vector<std::string> States(const std::deque<BasicPoolManager::PoolData>& list) const {
        std::vector<std::string> out;
        for (const auto& d : list) out.push_back(State(d));
        return out;
    }
    BasicPoolManager::PoolData* Take(int32_t level) { return pool->Trigger({}, Quaternion::Identity(), level); }
};

}  // namespace

TEST(BasicPoolManager, StartCopiesAreHiddenInterleavedAndTakenPerLevel) {
    ProjectilePool p(3, 2);
    EXPECT_EQ(p.pool->maxLevel, 3);
    std::vector<std::string> children;
    for (Transform* c : p.pool->transform().children())
        children.push_back(c->gameObject().name() + (c->gameObject().activeSelf() ? "+" : "-"));
    EXPECT_EQ(children, (std::vector<std::string>{"L1-", "L2-", "L3-", "L1-", "L2-", "L3-"}));
    EXPECT_EQ(p.States(p.pool->list_level2), (std::vector<std::string>{"L2-", "L2-"}));
    ExpectVec(p.pool->list_level3[0].startScale, {3, 3, 3});

    // Each level takes from its own list.
    EXPECT_EQ(p.Take(2), &p.pool->list_level2[0]);
    EXPECT_EQ(p.Take(3), &p.pool->list_level3[0]);
    EXPECT_EQ(p.Take(2), &p.pool->list_level2[1]);
    EXPECT_EQ(p.States(p.pool->list_level1), (std::vector<std::string>{"L1-", "L1-"}));
}

// A level without a template falls back to the highest one that has one; 0 and negative levels
// are level 1. The copy comes with its template's scale.
TEST(BasicPoolManager, LevelIsClampedToTheLooksThePoolHas) {
    struct Case {
        int templates;
        int32_t asked;
        std::string got;
    };
    const Case cases[] = {
        {1, 1, "L1"}, {1, 2, "L1"}, {1, 3, "L1"}, {2, 3, "L2"}, {2, 2, "L2"},
        {3, 3, "L3"}, {3, 0, "L1"}, {3, -1, "L1"}, {3, 7, "L3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.templates) + " templates, level " + std::to_string(c.asked));
        ProjectilePool p(c.templates);
        EXPECT_EQ(p.pool->maxLevel, c.templates);
        BasicPoolManager::PoolData* d = p.Take(c.asked);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(ProjectilePool::State(*d), c.got + "+");
        const float s = static_cast<float>(c.got[1] - '0');
        ExpectVec(d->transform->localScale(), {s, s, s});
    }
}

// Takes scan from the front for the first hidden copy; with all shown the pool grows by exactly
// one; a reset hides every copy (grown ones too), restores shrunk scales, and takes start again
// from the front. The pool never shrinks.
TEST(BasicPoolManager, TakesFirstHiddenCopyAndGrowsOneAtATime) {
    ProjectilePool p(1, 0);
    auto& list = p.pool->list_level1;
    EXPECT_TRUE(list.empty());

    BasicPoolManager::PoolData* a = p.Take(1);
    BasicPoolManager::PoolData* b = p.Take(1);  // a still in flight: one more is made
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(a, &list[0]);
    EXPECT_EQ(b, &list[1]);

    a->sceneObject->SetActive(false);  // spent: hides itself
    EXPECT_EQ(p.Take(1), &list[0]);
    EXPECT_EQ(list.size(), 2u);
    p.Take(1);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(p.States(list), (std::vector<std::string>{"L1+", "L1+", "L1+"}));

    list[1].transform->SetLocalScale({0.1f, 0.1f, 0.1f});  // shrinking while fading out
    p.pool->ResetEverything();
    EXPECT_EQ(p.States(list), (std::vector<std::string>{"L1-", "L1-", "L1-"}));
    ExpectVec(list[1].transform->localScale(), {1, 1, 1});
    EXPECT_EQ(p.Take(1), &list[0]);
    EXPECT_EQ(p.Take(1), &list[1]);
    EXPECT_EQ(list.size(), 3u);
}

// Copies are children of the pool: under a scaled, moved and turned pool a copy still gets the
// requested world pose and size, the given scale or its template's.
TEST(BasicPoolManager, PlacesCopyAtRequestedWorldPoseAndSize) {
    ProjectilePool p(2, 1, 2.0f);
    p.pool->transform().SetPosition({10, 0, 5});
    p.pool->transform().SetEulerAngles({0, 45, 0});
    const Quaternion aim = Quaternion::Euler({-30, 90, 0});

    BasicPoolManager::PoolData* d = p.pool->Trigger({1, 2, 3}, aim, 2, {0.5f, 0.5f, 0.5f});
    ASSERT_NE(d, nullptr);
    ExpectVec(d->transform->position(), {1, 2, 3});
    ExpectVec(d->transform->lossyScale(), {0.5f, 0.5f, 0.5f});
    ExpectVec(d->transform->localScale(), {0.25f, 0.25f, 0.25f});
    ExpectVec(d->transform->forward(), aim * Vector3::Forward());

    BasicPoolManager::PoolData* e = p.pool->Trigger({0, 0, 0}, aim, 2);  // template scale 2
    ExpectVec(e->transform->lossyScale(), {2, 2, 2});
}

// A pool with nothing to copy hands out nothing and a reset of it is harmless.
TEST(BasicPoolManager, PoolWithoutTemplateGivesNothing) {
    ProjectilePool p(0, 3);
    EXPECT_EQ(p.Take(1), nullptr);
    EXPECT_EQ(p.pool->AddToList(1), nullptr);
    p.pool->ResetEverything();
    EXPECT_TRUE(p.pool->list_level1.empty());
}

namespace {

// A grave-cross pool whose cross template has its look (a shape) on its first child.
struct CrossPool {
    World world;
    CrossPoolManager* pool = nullptr;

    explicit CrossPool(int32_t startNumber) {
        GameObject& go = world.CreateObject("Crosses");
        go.SetTag("CrossPoolManager");
        go.SetActive(false);
        pool = &go.AddComponent<CrossPoolManager>();
        GameObject& cross = world.CreateTemplate("Cross");
        world.CreateTemplate("Mesh", &cross.transform()).AddComponent<ShapeRenderer>();
        pool->cross = &cross;
        pool->startNumber = startNumber;
        pool->materialPlayer = MaterialSlot::Cloth;
        pool->materialEnemy = MaterialSlot::Dark;
        go.SetActive(true);
    }
    CrossPoolManager::PoolData* Bury(bool blue, Vector3 at = {}) {
        return pool->Trigger(at, Quaternion::Identity(), {1, 1, 1}, blue);
    }
};

}  // namespace

// Crosses take the dead unit's side colour on every use, also when last used for the other side;
// the pool grows by one when all are in use and a reset hides every cross, leaving its scale.
TEST(CrossPoolManager, ColoursBySideReusesFirstHiddenAndGrowsByOne) {
    CrossPool p(1);
    ASSERT_EQ(p.pool->list.size(), 1u);
    EXPECT_FALSE(p.pool->list[0].go->activeSelf());
    ASSERT_NE(p.pool->list[0].renderer.Get(), nullptr);

    CrossPoolManager::PoolData* blue = p.Bury(true, {-3, 0, 4});
    EXPECT_EQ(blue, &p.pool->list[0]);
    EXPECT_TRUE(blue->go->activeSelf());
    EXPECT_EQ(blue->renderer->material, MaterialSlot::Cloth);
    ExpectVec(blue->trans->position(), {-3, 0, 4});

    CrossPoolManager::PoolData* red = p.Bury(false);  // the only cross is in use
    EXPECT_EQ(red, &p.pool->list[1]);
    EXPECT_EQ(p.pool->list.size(), 2u);
    EXPECT_EQ(red->renderer->material, MaterialSlot::Dark);

    red->trans->SetLocalScale({0.3f, 0.3f, 0.3f});  // a burial tween shrank it
    p.pool->ResetEverything();
    EXPECT_FALSE(p.pool->list[0].go->activeSelf());
    EXPECT_FALSE(p.pool->list[1].go->activeSelf());
    ExpectVec(red->trans->localScale(), {0.3f, 0.3f, 0.3f});

    CrossPoolManager::PoolData* again = p.Bury(false);  // the cross first used for blue
    EXPECT_EQ(again, &p.pool->list[0]);
    EXPECT_EQ(again->renderer->material, MaterialSlot::Dark);
    EXPECT_EQ(p.pool->list.size(), 2u);
}

// Weapons and pools built from template data: a pool's templates are switched-off children of
// its own object, so copying the pool into a scene fills it from its own copy of them; missing
// required fields are reported with their path.
TEST(WeaponReaders, PoolsAndMeleeWeaponReadFromTemplates) {
    World world;
    ComponentRegistry registry;
    RegisterPlatformComponents(registry);
    RegisterWeaponComponents(registry);
    TemplateLibrary library;
    DataErrors errors;
    library.AddText("ArrowPool", R"({"root": {"tag": "PoolManager_ArrowBow",
        "components": {"BasicPoolManager": {"item_level1": "Arrow", "item_level2": "BigArrow", "startNumber": 2}},
        "children": {"Arrow": {"active": false}, "BigArrow": {"active": false, "scale": [2, 2, 2]}}}})",
                    "ArrowPool.json", errors);
    library.AddText("Crosses", R"({"root": {"components": {"CrossPoolManager": {"cross": "Cross", "startNumber": 1,
        "materialPlayer": "cloth", "materialEnemy": "dark"}},
        "children": {"Cross": {"active": false, "children": {"Mesh": {"components": {"Shape": {"kind": "box"}}}}}}}})",
                    "Crosses.json", errors);
    library.AddText("Sword", R"({"root": {"components": {"BoxCollider": {"isTrigger": true},
        "WeaponMelee": {"attackSoundID": 2, "penetration": 3}}}})", "Sword.json", errors);
    library.AddText("BadPool", R"({"root": {"components": {"BasicPoolManager": {"startNumber": -1}}}})", "BadPool.json",
                    errors);
    ASSERT_TRUE(errors.empty()) << errors.Text();

    GameObject* arrows = library.Build(world, "ArrowPool", registry, errors);
    ASSERT_NE(arrows, nullptr) << errors.Text();
    auto& pool = *world.Instantiate(*arrows).GetComponent<BasicPoolManager>();
    EXPECT_EQ(pool.gameObject().tag(), "PoolManager_ArrowBow");
    EXPECT_EQ(pool.maxLevel, 2);
    ASSERT_EQ(pool.list_level1.size(), 2u);
    ASSERT_EQ(pool.list_level2.size(), 2u);
    EXPECT_TRUE(pool.list_level2[0].transform->IsChildOf(pool.transform()));
    ExpectVec(pool.list_level2[0].startScale, {2, 2, 2});
    EXPECT_TRUE(pool.Trigger({}, Quaternion::Identity(), 2)->sceneObject->activeSelf());

    GameObject* crosses = library.Build(world, "Crosses", registry, errors);
    ASSERT_NE(crosses, nullptr) << errors.Text();
    auto& crossPool = *world.Instantiate(*crosses).GetComponent<CrossPoolManager>();
    EXPECT_EQ(crossPool.materialEnemy, MaterialSlot::Dark);
    EXPECT_EQ(crossPool.Trigger({}, Quaternion::Identity(), {1, 1, 1}, true)->renderer->material, MaterialSlot::Cloth);

    GameObject* sword = library.Build(world, "Sword", registry, errors);
    ASSERT_NE(sword, nullptr) << errors.Text();
    auto* melee = sword->GetComponent<WeaponMelee>();
    EXPECT_EQ(melee->attackSoundID, 2);
    EXPECT_EQ(melee->penetration, 3);
    EXPECT_FLOAT_EQ(melee->damage, 10.0f);

    EXPECT_EQ(library.Build(world, "BadPool", registry, errors), nullptr);
    EXPECT_NE(errors.Text().find("BadPool.json: root.components.BasicPoolManager.item_level1"), std::string::npos)
        << errors.Text();
    EXPECT_NE(errors.Text().find("BasicPoolManager.startNumber"), std::string::npos) << errors.Text();
}
