// How every real troop looks when it is placed: the pieces of its stat level and only those, a
// different set at each level, its side's colour on every shape below it (hidden pieces and the
// ragdoll's copies included), enough team colour at level 0 to tell the sides apart, and the level
// badge (none for bosses). Also the pieces' names and what a piece may hold, on small templates.
#include <gtest/gtest.h>

#include "army/ContentFixture.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "army/ArmyInspector.h"
#include "platform/GameObject.h"
#include "platform/render/ShapeRenderer.h"
#include "support/TemplateFixture.h"
#include "units/BotInfo.h"
#include "units/BotInfoSetUp.h"
#include "units/readers/UnitReaders.h"
#include "weapons/readers/RangedReaders.h"
#include "weapons/readers/WeaponReaders.h"

using namespace rf;

namespace {

class TroopLooks : public test::TroopTemplatesWorldTest {
protected:
    // A placed unit of the troop: its copy and record.
    BotInfo& Place(ArmyInspector& troop) {
        GameObject& go = world.Instantiate(*troop.GO);
        infos_.push_back(std::make_unique<BotInfo>(go, &troop, static_cast<int>(infos_.size())));
        return *infos_.back();
    }

    std::vector<std::unique_ptr<BotInfo>> infos_;
};

std::vector<ShapeRenderer*> ShapesUnder(const GameObject& go) {
    std::vector<ShapeRenderer*> shapes;
    go.GetComponentsInChildren(shapes, true);
    return shapes;
}

// The level pieces shown now.
std::set<const GameObject*> Shown(const BotInfoSetUp& looks) {
    std::set<const GameObject*> out;
    for (const auto* list : {&looks.Level_0_GOs, &looks.Level_1_GOs, &looks.Level_2_GOs})
        for (const Ref<GameObject>& piece : *list)
            if (piece->activeSelf()) out.insert(piece.Get());
    return out;
}

// Square metres of team colour a camera above the field can see: the top of each shown team
// shape's world box and its largest side, summed.
float TeamArea(const GameObject& unit) {
    float area = 0.0f;
    for (const ShapeRenderer* s : ShapesUnder(unit)) {
        if (s->material != MaterialSlot::Team || !s->isActiveAndEnabled()) continue;
        const Vector3 e = s->worldBounds().extents * 2.0f;
        area += e.x * e.z + std::max(e.x, e.z) * e.y;
    }
    return area;
}

}  // namespace

// Every troop, at each level and on each side: exactly that level's pieces are shown, the three
// sets differ and none is empty, every shape below the unit takes the side's colour from the unit.
TEST_F(TroopLooks, EachLevelShowsItsOwnPiecesInTheSidesColour) {
    int troops = 0;
    for (ArmyInspector& troop : content_->roster.Entries()) {
        if (!troop.GO) continue;
        ++troops;
        BotInfo& unit = Place(troop);
        BotInfoSetUp& looks = *unit.botInfoUpgrades;
        const std::string name(ArmyName(troop.army));
        const std::vector<Ref<GameObject>>* lists[] = {&looks.Level_0_GOs, &looks.Level_1_GOs, &looks.Level_2_GOs};
        std::set<std::set<const GameObject*>> sets;
        for (int level = 0; level < 3; ++level)
            for (bool blue : {true, false}) {
                unit.SetUpStatsLvL(level);
                unit.SetUp(blue);
                const std::set<const GameObject*> shown = Shown(looks);
                std::set<const GameObject*> want;
                for (const Ref<GameObject>& piece : *lists[level]) {
                    EXPECT_TRUE(piece->transform().IsChildOf(unit.unitObject->transform())) << name;  // the copy's own
                    want.insert(piece.Get());
                }
                EXPECT_FALSE(want.empty()) << name << " level " << level;
                EXPECT_EQ(shown, want) << name << " level " << level;
                sets.insert(shown);
                for (const ShapeRenderer* s : ShapesUnder(*unit.unitObject)) {
                    const UnitAppearance* a = s->FindAppearance();
                    ASSERT_EQ(a, &looks) << name << ": " << s->gameObject().name();
                    EXPECT_EQ(a->isPlayerTeam, blue);
                }
            }
        EXPECT_EQ(sets.size(), 3u) << name;
        // The ragdoll's copies of the shapes (shown after death) are among those checked.
        if (const Transform* ragdoll = unit.unitObject->transform().FindDeep("Skeleton Ragdoll")) {
            const auto shapes = ShapesUnder(*unit.unitObject);
            EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [&](const ShapeRenderer* s) { return s->transform().IsChildOf(*ragdoll); }))
                << name;
        }
    }
    EXPECT_EQ(troops, 37);
}

// At level 0 each troop shows at least a quarter of a square metre of team colour to a camera
// above the field (a soldier's tunic and scarf; a machine's pennant and its crewman).
TEST_F(TroopLooks, AtLevelZeroEveryTroopShowsEnoughTeamColour) {
    for (ArmyInspector& troop : content_->roster.Entries()) {
        if (!troop.GO) continue;
        BotInfo& unit = Place(troop);
        unit.SetUpStatsLvL(0);
        unit.SetUp(false);
        EXPECT_GE(TeamArea(*unit.unitObject), 0.25f) << ArmyName(troop.army);
    }
}

// The badge turns to its side's camera and shows the level; the eight bosses are marked and show
// none.
TEST_F(TroopLooks, BadgesShowTheLevelExceptOnBosses) {
    int bosses = 0;
    for (ArmyInspector& troop : content_->roster.Entries()) {
        if (!troop.GO) continue;
        BotInfo& unit = Place(troop);
        BotInfoSetUp& looks = *unit.botInfoUpgrades;
        const std::string name(ArmyName(troop.army));
        EXPECT_EQ(looks.isBoss, IsBoss(troop.army)) << name;
        bosses += looks.isBoss ? 1 : 0;
        ASSERT_TRUE(looks.spriteLvL) << name;
        EXPECT_EQ(looks.badge.Get(), looks.spriteLvL.Get());
        for (bool blue : {true, false})
            for (int level = 1; level <= 3; ++level) {
                looks.SetSpriteLvL("LvL_" + std::to_string(level), blue);
                const GameObject& badge = *looks.spriteLvL;
                EXPECT_EQ(badge.activeSelf(), !looks.isBoss) << name;
                if (looks.isBoss) continue;
                EXPECT_EQ(looks.badgeLevel, level);
                const Vector3 turn = badge.transform().localEulerAngles();
                EXPECT_NEAR(turn.x, 50.0f, 1e-3f);
                EXPECT_NEAR(turn.y, blue ? 270.0f : 90.0f, 1e-3f) << name;
            }
        looks.CloseSpriteLvL();
        EXPECT_FALSE(looks.spriteLvL->activeSelf());
    }
    EXPECT_EQ(bosses, 8);
}

// Pieces are found by name without regard to case ("Level_1" is no level piece: the levels are
// counted as "level1" to "level3"); a piece that holds a volume, a weapon or a launcher's start
// point refuses the template with one line naming it.
TEST(TroopLooksTemplates, PiecesAreFoundByNameAndMayHoldNothingTheBattleReads) {
    struct Case {
        const char* children;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {R"("Level_1": {}, "LEVEL2_Cape": {"children": {"level3_Crest": {}}}, "Arm": {"children": {"level1_Band": {}}})", ""},
        {R"("level2_Shield": {"components": {"BoxCollider": {}}})", "Troop.json: level2_Shield: the level piece holds a volume"},
        {R"("Arm": {"children": {"level3_Sword": {"components": {"WeaponMelee": {}}}}})",
         "Troop.json: Arm/level3_Sword: the level piece holds a weapon"},
        {R"("level1_Quiver": {"children": {"Start": {}}})", "Troop.json: level1_Quiver: the level piece holds a projectile start point"},
    };
    for (const Case& c : cases) {
        test::TemplateFixture t({RegisterPlatformComponents, RegisterUnitComponents, RegisterWeaponComponents, RegisterRangedComponents});
        const bool quiver = std::string(c.children).find("Quiver") != std::string::npos;
        const std::string text = std::string(R"({"root": {"components": {"BotInfoSetUp": {})") +
                                 (quiver ? R"(, "WeaponRanged": {"rangedWeaponType": "BOW", "projectileStartTransform_Level1": "level1_Quiver/Start"})" : "") +
                                 R"(}, "children": {"SpriteLvL": {}, )" + c.children + "}}}";
        GameObject* built = t.Build("Troop", text);
        if (*c.error != '\0') {
            EXPECT_EQ(built, nullptr);
            EXPECT_EQ(t.errors.Text(), c.error);
            continue;
        }
        ASSERT_NE(built, nullptr) << t.errors.Text();
        const BotInfoSetUp& looks = *built->GetComponent<BotInfoSetUp>();
        auto names = [](const std::vector<Ref<GameObject>>& list) {
            std::vector<std::string> out;
            for (const Ref<GameObject>& go : list) out.push_back(go->name());
            return out;
        };
        EXPECT_EQ(names(looks.Level_0_GOs), std::vector<std::string>{"level1_Band"});
        EXPECT_EQ(names(looks.Level_1_GOs), std::vector<std::string>{"LEVEL2_Cape"});
        EXPECT_EQ(names(looks.Level_2_GOs), std::vector<std::string>{"level3_Crest"});
        EXPECT_EQ(looks.spriteLvL->name(), "SpriteLvL");
    }
}
