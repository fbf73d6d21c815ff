#pragma once
// A battle scene for the death tests: the battle fixture with a ground whose top is y = 0, a grave
// cross template in the cross pool, a main camera, and units that carry one ragdoll: an animated
// "Skeleton" (Hips, chest, head, two legs, a sword on a child object of the chest; shapes on the
// bones) and its "Skeleton Ragdoll" (the same bones with bodies, volumes and joints on the ragdoll
// layer), a blob shadow and an animator. Parts can be left out to test the fallbacks.
#include <string>

#include "battle/BattleFixture.h"
#include "platform/Camera.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "units/BotRagdollDeath.h"

namespace rf::test {

struct BodyOptions {
    bool skeleton = true;         // the animated "Skeleton"
    bool physics = true;          // the "Skeleton Ragdoll"
    bool shapes = true;           // drawn shapes (and the shadow)
    std::string head = "head";    // name of the head bone in both skeletons
    std::string chest = "chest";  // name of the chest bone in both skeletons
};

class RagdollField {
public:
    BattleFixture f;
    Camera* camera = nullptr;

    RagdollField() {
        GameObject& ground = f.world.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
        GameObject& cross = f.world.CreateTemplate("Cross");
        GameObject& look = f.world.CreateTemplate("Look", &cross.transform());
        look.AddComponent<ShapeRenderer>();
        f.crosses->cross = &cross;
        f.crosses->materialPlayer = MaterialSlot::Metal;
        f.crosses->materialEnemy = MaterialSlot::Fire;
        GameObject& eye = f.world.CreateObject("Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        LookAt({0, 1, 0});
    }

    // Points the camera at `target` from 12 m south and 6 m up.
    void LookAt(Vector3 target) {
        Transform& t = camera->transform();
        t.SetPosition(target + Vector3{0, 6, -12});
        t.LookAt(target);
    }
    void LookAway() { camera->transform().SetRotation(Quaternion::Euler(0, 180, 0)); }

    // A unit with one ragdoll standing at `pos`, turned by `yaw`.
    BotInfo& AddBody(const std::string& name, bool blue, Vector3 pos, float yaw = 90.0f, BodyOptions o = {}) {
        UnitOptions u;
        u.beforeHub = [o](GameObject& go) { Dress(go, o); };
        BotInfo& unit = f.AddUnit(name, blue, pos, u);
        unit.unitObject->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        return unit;
    }

    static BotRagdollDeath& Death(BotInfo& unit) { return *unit.unitObject->GetComponent<BotRagdollDeath>(); }
    static Ragdoll& Body(BotInfo& unit) { return Death(unit).thisRagdoll; }
    static Transform* Bone(BotInfo& unit, const std::string& path) { return unit.unitObject->transform().Find(path); }

    // The crosses shown now.
    std::vector<Transform*> Crosses() const {
        std::vector<Transform*> out;
        for (auto& d : f.crosses->list)
            if (d.go && d.go->activeSelf()) out.push_back(d.trans.Get());
        return out;
    }

private:
    static GameObject& Bone(GameObject& parent, const std::string& name, Vector3 local) {
        GameObject& b = parent.world().CreateObject(name, &parent.transform());
        b.transform().SetLocalPosition(local);
        return b;
    }
    static void Look(GameObject& go, ShapeKind kind, Vector3 size, Vector3 center = {}) {
        ShapeRenderer& s = go.AddComponent<ShapeRenderer>();
        s.kind = kind;
        s.size = size;
        s.center = center;
    }

    // The two skeletons, shadow and animator, then the ragdoll (which prepares itself at once).
    static void Dress(GameObject& go, const BodyOptions& o) {
        go.AddComponent<Animator>();
        if (o.shapes) {
            GameObject& shadow = Bone(go, "SpriteShadow", {0, 0.01f, 0});
            Look(shadow, ShapeKind::Cylinder, {0.8f, 0.01f, 0.8f});
        }
        if (o.skeleton) {
            GameObject& skeleton = Bone(go, "Skeleton", {});
            GameObject& hips = Bone(skeleton, "Hips", {0, 1.0f, 0});
            GameObject& chest = Bone(hips, o.chest, {0, 0.35f, 0});
            GameObject& head = Bone(chest, o.head, {0, 0.4f, 0});
            GameObject& sword = Bone(chest, "Sword", {0.3f, 0, 0.2f});
            GameObject& legL = Bone(hips, "leg_L", {-0.12f, -0.05f, 0});
            GameObject& legR = Bone(hips, "leg_R", {0.12f, -0.05f, 0});
            if (o.shapes) {
                Look(hips, ShapeKind::Box, {0.4f, 0.25f, 0.25f});
                Look(chest, ShapeKind::Box, {0.45f, 0.4f, 0.25f}, {0, 0.15f, 0});
                Look(head, ShapeKind::Sphere, {0.3f, 0.3f, 0.3f}, {0, 0.15f, 0});
                Look(sword, ShapeKind::Box, {0.05f, 0.05f, 0.9f});
                sword.GetComponent<ShapeRenderer>()->material = MaterialSlot::Metal;
                Look(legL, ShapeKind::Capsule, {0.14f, 0.9f, 0.14f}, {0, -0.45f, 0});
                Look(legR, ShapeKind::Capsule, {0.14f, 0.9f, 0.14f}, {0, -0.45f, 0});
            }
        }
        if (o.physics) {
            GameObject& skeleton = Bone(go, "Skeleton Ragdoll", {});
            auto body = [](GameObject& b, float mass, Rigidbody* parent) {
                b.SetLayer(Ragdoll::kLayer);
                Rigidbody& rb = b.AddComponent<Rigidbody>();
                rb.SetMass(mass);
                if (parent) {
                    CharacterJoint& j = b.AddComponent<CharacterJoint>();
                    j.SetConnectedBody(parent);
                    j.SetAxis({1, 0, 0});
                    j.SetSwingAxis({0, 0, 1});
                }
                return &rb;
            };
            GameObject& hips = Bone(skeleton, "Hips", {0, 1.0f, 0});
            hips.AddComponent<BoxCollider>().SetSize({0.4f, 0.25f, 0.25f});
            Rigidbody* hipsBody = body(hips, 3.0f, nullptr);
            GameObject& chest = Bone(hips, o.chest, {0, 0.35f, 0});
            auto& chestBox = chest.AddComponent<BoxCollider>();
            chestBox.SetSize({0.45f, 0.4f, 0.25f});
            chestBox.SetCenter({0, 0.15f, 0});
            Rigidbody* chestBody = body(chest, 3.0f, hipsBody);
            GameObject& head = Bone(chest, o.head, {0, 0.4f, 0});
            auto& skull = head.AddComponent<SphereCollider>();
            skull.SetRadius(0.15f);
            skull.SetCenter({0, 0.15f, 0});
            body(head, 1.0f, chestBody);
            for (auto [name, x] : {std::pair{"leg_L", -0.12f}, std::pair{"leg_R", 0.12f}}) {
                GameObject& leg = Bone(hips, name, {x, -0.05f, 0});
                auto& cap = leg.AddComponent<CapsuleCollider>();
                cap.SetRadius(0.07f);
                cap.SetHeight(0.9f);
                cap.SetCenter({0, -0.45f, 0});
                body(leg, 2.0f, hipsBody);
            }
        }
        go.AddComponent<BotRagdollDeath>();
    }
};

}  // namespace rf::test
