/*
 * Builds a chariot unit from JSON template text and checks what the component readers make of it.
 * Chariot puts the text together from the parts a test wants to vary, and Library registers the
 * components and collects the errors. One test instantiates a valid template and inspects the
 * copy; the other feeds in broken fields and looks for a message with the path of each.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TemplateFixture.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/templates/TemplateLibrary.h"
#include "units/AnimationEventListener.h"
#include "units/BotAnimation_Chariot.h"
#include "units/BotAttack.h"
#include "units/RandomAnim_Attack.h"
#include "units/RandomAnim_Death.h"
#include "units/readers/AttackReaders.h"
#include "weapons/WeaponMelee.h"
#include "weapons/readers/WeaponReaders.h"

using namespace rf;

namespace {

// The templates mix platform, weapon and attack components, so all three sets have to be
// registered before Build can read them.
struct Library : test::TemplateFixture {
    Library() : TemplateFixture({RegisterPlatformComponents, RegisterWeaponComponents, RegisterAttackComponents}) {}
};

// Shared by the unit and both crew members, each of which needs a controller for its Animator.
const char* kController = R"({"parameters": {"Attack": "Bool"}, "layer": {"default": "Idle", "states": {"Idle": {}}}})";

// attack and chariot are complete JSON objects. variants is a bare run of "Name": {...} members
// without outer braces, because it may add several components at once. The children's names
// matter: fields such as weaponMelee1 and humanAnimators refer to them by name.
std::string Chariot(const std::string& attack, const std::string& chariot, const std::string& variants) {
    // Starting from a std::string makes each + a string concatenation; a raw literal plus
    // kController would add two pointers and not compile.
    return std::string(R"({"root": {"components": {"Animator": {"controller": )") + kController + "}, " +
           R"("BotAttack": )" + attack + R"(, "AnimationEventListener": {"attackRangedWeapon": 3}, )" +
           R"("BotAnimation_Chariot": )" + chariot + ", " + variants + R"(},
        "children": {"Sword": {"components": {"BoxCollider": {"isTrigger": true}, "WeaponMelee": {}}},
                     "Crew0": {"components": {"Animator": {"controller": )" + kController + R"(}}},
                     "Crew1": {"components": {"Animator": {"controller": )" + kController + "}}}}}}";
}

}  // namespace

TEST(AttackReaders, ATemplateGivesTheDispatcherItsWeaponsAndTheChariotItsCrew) {
    Library lib;
    GameObject* tmpl = lib.Build("Chariot", Chariot(
        R"({"force": 7, "penetration": 2, "weaponMelee1": "Sword", "particleType": "GIANT", "shakeCamera": true,
            "playAudioFromAnimationEvents": true})",
        R"({"humanAnimators": ["Crew0", "Crew1"], "maxAttackDelay": 0.3})",
        R"("RandomAnim_Attack": {"stateMachine": "Attack", "range": 3,
                                 "attackAnimRanges": [{"minRange": 0, "maxRange": 2}, {"minRange": 2, "maxRange": 5}]},
           "RandomAnim_Death": {"stateMachine": "Death", "range": 2})"));
    // Prints the collected reader errors when the template is refused, as the null pointer alone
    // would not say why.
    ASSERT_NE(tmpl, nullptr) << lib.errors.Text();

    GameObject& unit = lib.world.Instantiate(*tmpl);
    auto* attack = unit.GetComponent<BotAttack>();
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->force, 7.0f);
    EXPECT_EQ(attack->penetration, 2);
    // The template names its sword by text. In the copy the reference must lead to the copy's own
    // child, not to the one in the template, so the expected sword is looked up under unit.
    EXPECT_EQ(attack->weaponMelee1.Get(), unit.transform().Find("Sword")->gameObject().GetComponent<WeaponMelee>());
    // A weapon the template doesn't mention is no error; its reference stays null.
    EXPECT_EQ(attack->weaponMelee2.Get(), nullptr);
    EXPECT_EQ(attack->particleType, AttackParticleType::GIANT);
    EXPECT_TRUE(attack->shakeCamera);
    EXPECT_TRUE(attack->playAudioFromAnimationEvents);
    EXPECT_EQ(unit.GetComponent<AnimationEventListener>()->attackRangedWeapon, 3);

    auto* chariot = unit.GetComponent<BotAnimation_Chariot>();
    ASSERT_NE(chariot, nullptr);
    EXPECT_EQ(chariot->humanAnimatorsLength, 2);  // counted when the copy woke
    EXPECT_EQ(chariot->humanAnimators[1].Get(), unit.transform().Find("Crew1")->gameObject().GetComponent<Animator>());
    // The template has no field for this; the chariot ends up with the Animator on its own object.
    EXPECT_EQ(chariot->thisAnimator.Get(), unit.GetComponent<Animator>());
    // Left out of the template, so it reads as 0, while maxAttackDelay comes from the text.
    EXPECT_FLOAT_EQ(chariot->minAttackDelay, 0.0f);
    EXPECT_FLOAT_EQ(chariot->maxAttackDelay, 0.3f);

    auto* variant = unit.GetComponent<RandomAnim_Attack>();
    // The reader turns the state machine's name into its hash, the form in which the Animator
    // looks up names.
    EXPECT_EQ(variant->stateMachineHash, Animator::StringToHash("Attack"));
    EXPECT_EQ(variant->range, 3);
    // Stops here if the count is wrong, before the lines below index the second range.
    ASSERT_EQ(variant->attackAnimRanges.size(), 2u);
    EXPECT_EQ(variant->attackAnimRanges[1].minRange, 2);
    EXPECT_EQ(variant->attackAnimRanges[1].maxRange, 5);
    EXPECT_EQ(unit.GetComponent<RandomAnim_Death>()->stateMachineHash, Animator::StringToHash("Death"));
}

// One template holds seven faults. Build returns null but goes on reading after each fault, so all
// of them are reported in one go.
TEST(AttackReaders, BadFieldsAreReportedWithTheirPaths) {
    Library lib;
    // Sword exists but carries only a WeaponMelee, so it can't serve as weaponRanged. The range
    // from 2 to 2 is empty and the bare 4 is no object, which gives each list entry its own
    // message and index.
    GameObject* tmpl = lib.Build("Broken", Chariot(R"({"weaponRanged": "Sword", "particleType": "BIG"})", "{}",
                                                   R"("RandomAnim_Attack": {"stateMachine": "Attack", "range": 0,
                                                        "attackAnimRanges": [{"minRange": 2, "maxRange": 2}, 4]},
                                                      "RandomAnim_Death": {"range": 2})"));
    EXPECT_EQ(tmpl, nullptr);
    const std::string text = lib.errors.Text();
    // Each message is searched for on its own, so the order of the report doesn't matter.
    for (const char* line : {
             "root.components.BotAttack.weaponRanged: object \"Sword\" has no component of the needed kind",
             "root.components.BotAttack.particleType: \"BIG\" is not one of NOTHING, GIANT",
             "root.components.BotAnimation_Chariot.humanAnimators: missing field",
             "root.components.RandomAnim_Attack.range: expected at least 1 variant",
             "root.components.RandomAnim_Attack.attackAnimRanges[0].maxRange: must be above minRange",
             "root.components.RandomAnim_Attack.attackAnimRanges[1]: expected {\"minRange\", \"maxRange\"}",
             "root.components.RandomAnim_Death.stateMachine: missing field",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}
