#pragma once
// Small scene builders shared by the physics tests: a world stepping one 0.02 s physics step per
// frame, a ground box whose top is y = 0, and a component that writes down its contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace rf::testing {

// "B3" from ("B", 3).
inline std::string Numbered(const char* prefix, int i) {
    std::string s(prefix);
    s.append(std::to_string(i));
    return s;
}

// Records "<own object> hit|trigger <other object>" for every contact start it receives.
class ContactLog : public Behaviour<ContactLog> {
public:
    explicit ContactLog(std::vector<std::string>* out = nullptr) : lines(out) {}
    std::vector<std::string>* lines;
    Collision last;
    void OnCollisionStart(const Collision& c) override {
        last = c;
        if (lines) lines->push_back(gameObject().name() + " hit " + c.gameObject().name());
    }
    void OnTriggerStart(Collider& other) override {
        if (lines) lines->push_back(gameObject().name() + " trigger " + other.gameObject().name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    World world{7};
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    std::vector<std::string> log;

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.StepFrame(0.02f);
    }
    GameObject& Ground(int layer = 0) {
        GameObject& g = world.CreateObject("Ground");
        g.SetLayer(layer);
        g.transform().SetPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>().SetSize({200, 1, 200});
        return g;
    }
    GameObject& Ball(const std::string& name, Vector3 at, float radius = 0.5f, bool gravity = true) {
        GameObject& b = world.CreateObject(name);
        b.transform().SetPosition(at);
        b.AddComponent<SphereCollider>().SetRadius(radius);
        b.AddComponent<Rigidbody>().SetUseGravity(gravity);
        return b;
    }
    // A unit-like capsule standing on y = at.y: radius 0.4, 1.8 m tall, centred 0.9 m up.
    GameObject& Unit(const std::string& name, Vector3 at) {
        GameObject& u = world.CreateObject(name);
        u.transform().SetPosition(at);
        auto& cap = u.AddComponent<CapsuleCollider>();
        cap.SetRadius(0.4f);
        cap.SetHeight(1.8f);
        cap.SetCenter({0, 0.9f, 0});
        u.AddComponent<Rigidbody>().SetConstraints(static_cast<RigidbodyConstraints>(84));
        return u;
    }
    GameObject& TriggerBox(const std::string& name, Vector3 at, Vector3 size) {
        GameObject& t = world.CreateObject(name);
        t.transform().SetPosition(at);
        auto& box = t.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        return t;
    }
    ContactLog& Listen(GameObject& go) { return go.AddComponent<ContactLog>(&log); }
};

}  // namespace rf::testing
