/*
 * Checks that a simulated battle replays to the last bit for a given seed. BuildBattle fills a
 * World from its own random generator and records every body's starting state; RunBattle resets
 * the physics, steps the world and flattens the final body states into floats, which BitIdentical
 * compares. The test does this in two worlds built alike, then once more in the first world after
 * restoring the recorded starts.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsFixture.h"

using namespace rf;
using rf::testing::Numbered;

namespace {

// Walks its unit forward every physics step, as ground movement does.
class Walker : public Behaviour<Walker> {
public:
    void FixedUpdate() override {
        Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
        // At the 0.02 s step used here, 0.08 per step makes 4 units per second.
        rb->MovePosition(rb->position() + transform().forward() * 0.08f);
    }
};

// Holds what is needed to put one body back; the pointer is valid only while the World that
// created the object lives.
struct Start {
    GameObject* go;
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
};

// Two blocks of units marching into each other and crates tumbling onto them.
std::vector<Start> BuildBattle(World& w) {
    std::vector<Start> starts;
    GameObject& ground = w.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});
    Random& rnd = w.random();
    for (int i = 0; i < 40; ++i) {
        bool blue = i < 20;
        GameObject& u = w.CreateObject(Numbered("U", i));
        // The braces fix the order of the random draws. Unit 25, for example, starts near x = 4
        // with z = 5 * 0.9 - 9 = -4.5.
        Vector3 p{(blue ? -4.0f : 4.0f) + rnd.Range(-1.0f, 1.0f), 0, static_cast<float>(i % 20) * 0.9f - 9.0f};
        Quaternion q = Quaternion::Euler(0, blue ? 90.0f : 270.0f, 0);
        u.transform().SetPositionAndRotation(p, q);
        auto& cap = u.AddComponent<CapsuleCollider>();
        cap.SetRadius(0.4f);
        cap.SetHeight(1.8f);
        cap.SetCenter({0, 0.9f, 0});
        u.AddComponent<Rigidbody>().SetConstraints(static_cast<RigidbodyConstraints>(84));
        u.AddComponent<Walker>();
        starts.push_back({&u, p, q, {}});
    }
    for (int i = 0; i < 12; ++i) {
        GameObject& c = w.CreateObject(Numbered("C", i));
        Vector3 p{rnd.Range(-3.0f, 3.0f), 3.0f + static_cast<float>(i) * 0.7f, rnd.Range(-8.0f, 8.0f)};
        Quaternion q = Quaternion::Euler(rnd.Range(0.0f, 90.0f), rnd.Range(0.0f, 90.0f), 0);
        c.transform().SetPositionAndRotation(p, q);
        c.AddComponent<BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
        auto& rb = c.AddComponent<Rigidbody>();
        Vector3 v{rnd.Range(-2.0f, 2.0f), 0, rnd.Range(-2.0f, 2.0f)};
        rb.SetVelocity(v);
        starts.push_back({&c, p, q, v});
    }
    return starts;
}

std::vector<float> RunBattle(World& w, const std::vector<Start>& starts, int steps) {
    w.system<PhysicsWorld>().ResetSimulation();  // as the game does at every battle start
    for (int i = 0; i < steps; ++i) w.StepFrame(0.02f);
    std::vector<float> out;
    for (const Start& s : starts) {
        Vector3 p = s.go->transform().position();
        Quaternion q = s.go->transform().rotation();
        Vector3 v = s.go->GetComponent<Rigidbody>()->velocity();
        // Ten floats per body in the order of starts, so unit 3's final x is at index 30.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z});
    }
    return out;
}

// Compares bytes rather than values, so even 0.0 against -0.0 counts as a difference.
bool BitIdentical(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

}  // namespace

TEST(PhysicsDeterminism, OneSeedReplaysBitForBitAlsoInAReusedWorld) {
    World first(42);
    std::vector<Start> starts = BuildBattle(first);
    std::vector<float> a = RunBattle(first, starts, 1000);

    World second(42);
    std::vector<float> b = RunBattle(second, BuildBattle(second), 1000);
    ASSERT_TRUE(BitIdentical(a, b));

    // The units really fought: the blocks met and pushed each other about.
    float spread = 0;
    // Units were recorded before crates, so the first 40 entries are theirs; the bound asks for a
    // mean shift above 1 along x.
    for (std::size_t i = 0; i < 40; ++i) spread += std::fabs(a[i * 10 + 0] - starts[i].position.x);
    EXPECT_GT(spread, 40.0f);

    // Battle two in the first world, everything put back where it started.
    for (const Start& s : starts) {
        // Restores the recorded starts instead of calling BuildBattle again, which would add more
        // objects and draw further random numbers.
        s.go->transform().SetPositionAndRotation(s.position, s.rotation);
        s.go->GetComponent<Rigidbody>()->SetVelocity(s.velocity);
        s.go->GetComponent<Rigidbody>()->SetAngularVelocity({});
    }
    std::vector<float> again = RunBattle(first, starts, 1000);
    EXPECT_TRUE(BitIdentical(a, again));
}
