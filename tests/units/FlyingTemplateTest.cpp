// A troop that can fly is refused at load unless it carries every part of its flight; the fire
// dragon carries them all.
#include <gtest/gtest.h>

#include "support/RealContent.h"

#include <functional>
#include <string>

#include "army/GameContent.h"
#include "platform/World.h"
#include "units/FlyingTemplate.h"

using namespace rf;
using namespace rf::test;

namespace {

// One template variant. `remove` edits the `root` object of the dragon's resolved template in
// place, and `missing` is the exact end of the refusal line, with several parts joined by commas
// in the order the check reports them.
struct FlyingCase {
    const char* name;
    std::function<void(Json& root)> remove;  // takes a part away from the dragon
    const char* missing;                     // what the refusal names; empty: accepted
};
class FlyingParts : public ::testing::TestWithParam<FlyingCase> {};

}  // namespace

// Takes the resolved dragon, edits a copy, and sends the copy's text through a new library and
// world, so the check sees a built object just as it would after a load. Building must succeed in
// each case; the refusal has to come from CheckFlyingTemplate.
TEST_P(FlyingParts, AreAllNeededForATroopThatCanFly) {
    GameContent& content = RealContent();
    DataErrors errors;
    const Json* dragon = content.templates.Resolved("FireDragonNEW", errors);
    ASSERT_TRUE(dragon) << errors.Text();
    // A copy, because the resolved template belongs to the shared content that other tests read as
    // well.
    Json variant = *dragon;
    GetParam().remove(variant["root"]);
    TemplateLibrary library;
    ASSERT_TRUE(library.AddText("FireDragonNEW", variant.dump(), "FireDragonNEW.json", errors)) << errors.Text();
    World world(0);
    GameObject* root = library.Build(world, "FireDragonNEW", content.registry, errors);
    ASSERT_TRUE(root) << errors.Text();

    const bool accepted = CheckFlyingTemplate(*root, "FireDragonNEW", "FireDragonNEW.json", errors);
    const std::string missing = GetParam().missing;
    EXPECT_EQ(accepted, missing.empty()) << errors.Text();
    if (missing.empty()) return;
    // One line for the whole troop: two missing parts, as in NoDetectorNoShadow, are listed
    // together and do not give two errors.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "FireDragonNEW.json: root.components.BotMovement.canFly: troop FireDragonNEW cannot fly "
                               "without " + missing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlyingParts,
    ::testing::Values(
        FlyingCase{"Whole", [](Json&) {}, ""},
        FlyingCase{"Grounded", [](Json& r) {
                       // With `canFly` off the missing executor is no fault, so this variant is
                       // accepted.
                       r["components"]["BotMovement"]["canFly"] = false;
                       r["components"].erase("BotFly");
                   }, ""},
        FlyingCase{"NoExecutor", [](Json& r) { r["components"].erase("BotFly"); }, "BotFly"},
        FlyingCase{"NoDetectorNoShadow", [](Json& r) {
                       r["components"]["AllReferencesManager"]["detectGroundTarget"] = nullptr;
                       r["components"]["AllReferencesManager"]["fly_shadow"] = nullptr;
                   }, "detectGroundTarget, fly_shadow"},
        FlyingCase{"NoFlightClips", [](Json& r) {
                       Json& controller = r["components"]["Animator"]["controller"];
                       controller["clips"].erase("Fly");
                       controller["clips"].erase("Fly Attack");
                       // The states are pointed at Idle so that neither refers to a clip that was
                       // just erased.
                       controller["layer"]["states"]["Fly"]["clip"] = "Idle";
                       controller["layer"]["states"]["Fly Attack"]["clip"] = "Idle";
                   }, "clip \"Fly\", clip \"Fly Attack\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A template lacking `root`, `components` or `BotMovement` leaves `movement` null and counts as
// not flying.
TEST(FlyingParts, TheFireDragonIsTheOnlyTroopThatFlies) {
    GameContent& content = RealContent();
    for (const std::string& name : content.templates.Names()) {
        DataErrors errors;
        const Json* t = content.templates.Resolved(name, errors);
        ASSERT_TRUE(t) << errors.Text();
        const Json* movement = nullptr;
        if (auto r = t->find("root"); r != t->end())
            if (auto c = r->find("components"); c != r->end())
                if (auto m = c->find("BotMovement"); m != c->end()) movement = &*m;
        // `contains` comes before the indexing because `movement` is const, and a const object
        // cannot gain a missing key.
        const bool flies = movement && movement->contains("canFly") && (*movement)["canFly"] == true;
        EXPECT_EQ(flies, name == "FireDragonNEW") << name;
    }
}
