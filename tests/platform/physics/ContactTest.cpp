#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace rf;
using rf::testing::ContactLog;
using rf::testing::PhysicsTest;

namespace {

using ContactTest = PhysicsTest;

// A penetration-1 weapon: the first "Player" it touches is hurt, then the weapon disarms by
// switching its volume off, or by deactivating its object.
class OneHitWeapon : public Behaviour<OneHitWeapon> {
public:
    explicit OneHitWeapon(bool deactivate = false) : deactivateObject(deactivate) {}
    bool deactivateObject;
    std::vector<std::string> hurt;
    void OnTriggerStart(Collider& other) override {
        if (!other.gameObject().CompareTag("Player")) return;
        hurt.push_back(other.gameObject().name());
        if (deactivateObject) gameObject().SetActive(false);
        else gameObject().GetComponent<BoxCollider>()->SetEnabled(false);
    }
};

}  // namespace

TEST_F(ContactTest, TriggerReportsOnceAtContactStartToBothSides) {
    TriggerBox("Zone", {5, 1, 0}, {2, 2, 2});
    GameObject& ball = Ball("Ball", {0, 1, 0}, 0.5f, false);
    Listen(*world.Find("Zone"));
    Listen(ball);
    ball.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});  // 0.1 m per step

    int firstStep = -1;
    for (int i = 0; i < 120 && firstStep < 0; ++i) {
        Step();
        if (!log.empty()) firstStep = i;
    }
    // The ball's front reaches the zone's face (x = 4) after 3.5 m, i.e. in its 35th step.
    ASSERT_GE(firstStep, 34);
    EXPECT_LE(firstStep, 36);
    Step(100);  // through the zone and out again
    EXPECT_EQ(log, (std::vector<std::string>{"Zone trigger Ball", "Ball trigger Zone"}));
}

TEST_F(ContactTest, SolidContactGivesPointNormalAndImpactVelocity) {
    Ground();
    GameObject& ball = Ball("Ball", {0, 3, 0});
    ContactLog& rec = Listen(ball);
    Step(60);
    ASSERT_EQ(log, (std::vector<std::string>{"Ball hit Ground"}));
    EXPECT_EQ(rec.last.collider, world.Find("Ground")->GetComponent<BoxCollider>());
    EXPECT_EQ(rec.last.rigidbody, nullptr);
    EXPECT_NEAR(rec.last.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(rec.last.point.y, 0.0f, 0.1f);  // within the step's sinking
    EXPECT_LT(rec.last.relativeVelocity.y, -5.0f);  // it was falling at about 6 m/s
}

// Two enemies touched at once by a penetration-1 blow: only the first (by creation order) is hurt,
// whether the weapon switches its volume off or deactivates its object; re-arming the weapon
// while it still overlaps both reports contacts again at the next step.
TEST_F(ContactTest, VolumeSwitchedOffInCallbackGetsNoFurtherContact) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivating the object" : "switching the volume off");
        World w;
        GameObject& e1 = w.CreateObject("Enemy1");
        GameObject& e2 = w.CreateObject("Enemy2");
        for (GameObject* e : {&e1, &e2}) {
            e->SetTag("Player");
            e->AddComponent<SphereCollider>().SetRadius(0.5f);
            e->AddComponent<Rigidbody>().SetIsKinematic(true);
        }
        e1.transform().SetPosition({-0.5f, 0, 0});
        e2.transform().SetPosition({0.5f, 0, 0});
        GameObject& weapon = w.CreateObject("Sword");
        auto& blade = weapon.AddComponent<BoxCollider>();
        blade.SetSize({2, 0.5f, 0.5f});
        blade.SetIsTrigger(true);
        auto& hit = weapon.AddComponent<OneHitWeapon>(deactivate);

        w.StepFrame(0.02f);
        EXPECT_EQ(hit.hurt, (std::vector<std::string>{"Enemy1"}));
        w.StepFrame(0.02f);
        EXPECT_EQ(hit.hurt.size(), 1u);

        // Re-arm while overlapping both: a fresh contact start, again only the first is hurt.
        if (deactivate) weapon.SetActive(true);
        else blade.SetEnabled(true);
        EXPECT_EQ(hit.hurt.size(), 1u);  // nothing before the next physics step
        w.StepFrame(0.02f);
        EXPECT_EQ(hit.hurt, (std::vector<std::string>{"Enemy1", "Enemy1"}));
    }
}

TEST_F(ContactTest, VolumeSwitchedOnWhileOverlappingReportsAtNextStep) {
    GameObject& unit = Unit("Unit", {0, 0, 0});
    unit.GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject& detector = TriggerBox("Detector", {0, 1, 0}, {1, 1, 1});
    Listen(detector);
    Step(3);
    ASSERT_EQ(log, (std::vector<std::string>{"Detector trigger Unit"}));
    log.clear();

    detector.GetComponent<BoxCollider>()->SetEnabled(false);
    Step(2);
    detector.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Detector trigger Unit"}));
    Step(5);
    EXPECT_EQ(log.size(), 1u);  // still overlapping: no new start
}

// A volume on a child of a body follows the body and raises contacts for its own object and for
// the body's object; so does each volume of a compound body, reported as itself.
TEST_F(ContactTest, ChildAndCompoundVolumesRaiseContactsAsThemselves) {
    GameObject& body = Ball("Body", {0, 1, 0}, 0.5f, false);
    GameObject& sensor = world.CreateObject("Sensor", &body.transform());
    sensor.transform().SetLocalPosition({2, 0, 0});
    auto& sensorBox = sensor.AddComponent<BoxCollider>();
    sensorBox.SetSize({0.5f, 0.5f, 0.5f});
    sensorBox.SetIsTrigger(true);
    GameObject& post = TriggerBox("Post", {6, 1, 0}, {0.5f, 3, 3});
    Listen(body);
    Listen(sensor);
    Listen(post);
    body.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    Step(45);  // the sensor's face meets the post after 35 steps, the body's would after 53
    EXPECT_EQ(log, (std::vector<std::string>{"Sensor trigger Post", "Body trigger Post", "Post trigger Sensor"}));
    EXPECT_NEAR(sensorBox.bounds().center.x, body.transform().position().x + 2.0f, 0.11f);

    // Compound: a body with a box on the left and a sphere on the right; a probe touching only
    // the sphere reports the sphere volume.
    World w;
    GameObject& c = w.CreateObject("Compound");
    c.AddComponent<BoxCollider>().SetCenter({-1, 0, 0});
    auto& sphere = c.AddComponent<SphereCollider>();
    sphere.SetCenter({1, 0, 0});
    c.AddComponent<Rigidbody>().SetUseGravity(false);
    GameObject& probe = w.CreateObject("Probe");
    probe.transform().SetPosition({1.6f, 0, 0});
    auto& probeBox = probe.AddComponent<BoxCollider>();
    probeBox.SetSize({0.5f, 0.5f, 0.5f});
    probeBox.SetIsTrigger(true);
    struct Seen : Behaviour<Seen> {
        Collider* other = nullptr;
        int count = 0;
        void OnTriggerStart(Collider& o) override {
            other = &o;
            ++count;
        }
    };
    auto& seen = probe.AddComponent<Seen>();
    w.StepFrame(0.02f);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.other, &sphere);
}

// An arrow: a kinematic body whose only volume is a trigger, moved every step; it meets each
// target once, in the step in which it reaches it, and pushes nothing.
TEST_F(ContactTest, KinematicTriggerProjectileMeetsEachTargetOnce) {
    GameObject& arrow = world.CreateObject("Arrow");
    auto& shaft = arrow.AddComponent<BoxCollider>();
    shaft.SetSize({0.6f, 0.1f, 0.1f});
    shaft.SetIsTrigger(true);
    auto& body = arrow.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    arrow.transform().SetPosition({0, 1, 0});
    GameObject& near = Unit("Near", {3, 0, 0});
    GameObject& far = Unit("Far", {6, 0, 0});
    Listen(arrow);
    std::vector<int> metAt;
    for (int i = 1; i <= 40; ++i) {
        body.MovePosition({0.25f * static_cast<float>(i), 1, 0});
        Step();
        if (log.size() > metAt.size()) metAt.push_back(i);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Arrow trigger Near", "Arrow trigger Far"}));
    ASSERT_EQ(metAt.size(), 2u);
    EXPECT_EQ(metAt[0], 10);  // tip at 0.25 * 10 + 0.3 = 2.8 > 2.6, the near capsule's side
    EXPECT_EQ(metAt[1], 22);  // tip at 5.8 > 5.6
    EXPECT_EQ(near.transform().position().x, 3.0f);
    EXPECT_EQ(far.transform().position().x, 6.0f);
}
