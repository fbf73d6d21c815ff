/*
 * Feeds small JSON templates through the movement component readers and looks at the built
 * components or at the refusal. Templates registers the readers, wraps a components object into a
 * whole troop and builds it in its own world; the tests then compare fields with the JSON, or
 * search the collected error text for the full path of a bad field.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/World.h"
#include "platform/templates/TemplateLibrary.h"
#include "units/BotCrash.h"
#include "units/ChariotMovement.h"
#include "units/HorseMovement.h"
#include "units/HumanMovement.h"
#include "units/readers/MovementReaders.h"

using namespace rf;

namespace {

struct Templates {
    World world;
    ComponentRegistry registry;
    TemplateLibrary library;
    DataErrors errors;
    Templates() {
        world.log().SetEchoToStderr(false);
        RegisterPlatformComponents(registry);
        RegisterMovementComponents(registry);
    }
    // `components` is the JSON object placed under `root.components`. A refused template gives
    // null, with the reasons left in `errors`.
    GameObject* Build(const std::string& components) {
        library.AddText("Troop", R"({"root": {"components": )" + components + "}}", "Troop.json", errors);
        return library.Build(world, "Troop", registry, errors);
    }
};

}  // namespace

TEST(MovementReaders, ReadEveryTemplateField) {
    Templates t;
    GameObject* horse = t.Build(R"({"HorseMovement": {"lookAtRightDist": 1.5, "skipRotateFrame": false},
                                    "BotCrash": {"timeBetween_Collide": 2, "start_damage": 30, "receive_damage": 10}})");
    ASSERT_NE(horse, nullptr) << t.errors.Text();
    const HorseMovement& h = *horse->GetComponent<HorseMovement>();
    EXPECT_FLOAT_EQ(h.lookAtRightDist, 1.5f);
    EXPECT_FALSE(h.skipRotateFrame);
    const BotCrash& c = *horse->GetComponent<BotCrash>();
    EXPECT_FLOAT_EQ(c.timeBetween_Collide, 2.0f);
    EXPECT_FLOAT_EQ(c.start_damage, 30.0f);
    EXPECT_FLOAT_EQ(c.receive_damage, 10.0f);

    // A new set for each template, since Build uses the name Troop each time and the errors would
    // otherwise pile up in one list.
    Templates u;
    GameObject* tower = u.Build(R"({"HumanMovement": {"isStationary": true}})");
    ASSERT_NE(tower, nullptr) << u.errors.Text();
    EXPECT_TRUE(tower->GetComponent<HumanMovement>()->isStationary);
    EXPECT_TRUE(tower->GetComponent<HumanMovement>()->skipRotateFrame);  // the default

    Templates w;
    GameObject* chariot = w.Build(R"({"ChariotMovement": {}})");
    ASSERT_NE(chariot, nullptr) << w.errors.Text();
    EXPECT_NE(chariot->GetComponent<ChariotMovement>(), nullptr);
}

TEST(MovementReaders, RefuseBadAndUnknownFieldsNamingThem) {
    Templates t;
    // Two faults of different kinds in two components: a negative value in a known field and a
    // field the reader does not know. Both paths must appear, so reading has to go on after the
    // first fault.
    EXPECT_EQ(t.Build(R"({"BotCrash": {"receive_damage": -5}, "ChariotMovement": {"speed": 3}})"), nullptr);
    const std::string text = t.errors.Text();
    EXPECT_NE(text.find("root.components.BotCrash.receive_damage"), std::string::npos) << text;
    EXPECT_NE(text.find("root.components.ChariotMovement.speed"), std::string::npos) << text;
}
