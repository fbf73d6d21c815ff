// Ranged launchers and projectiles built from data, and the launcher set-ups refused when a
// template loads.
#include <gtest/gtest.h>

#include <string>

#include "support/TemplateFixture.h"
#include "platform/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/templates/TemplateLibrary.h"
#include "units/BotAttack.h"
#include "units/readers/AttackReaders.h"
#include "weapons/Arrow.h"
#include "weapons/Arrow_Bomb.h"
#include "weapons/Bullet.h"
#include "weapons/Bullet_Cannon.h"
#include "weapons/WeaponRanged.h"
#include "weapons/readers/EffectReaders.h"
#include "weapons/readers/RangedReaders.h"
#include "weapons/readers/WeaponReaders.h"

using namespace rf;

namespace {

// The registration functions handed to the base let a template name platform, weapon, attack,
// ranged and effect components. Tests create their own Library, so the error text they read comes
// from their own build.
struct Library : test::TemplateFixture {
    Library() : TemplateFixture({RegisterPlatformComponents, RegisterWeaponComponents, RegisterAttackComponents, RegisterRangedComponents, RegisterEffectComponents}) {
        // Must be named before a Build: the layer lists of a template are turned into bits while
        // it loads, so "Bot" gives 1 << 8 and "Bot2" gives 1 << 9.
        LayerMask::SetLayerName(8, "Bot");
        LayerMask::SetLayerName(9, "Bot2");
    }
};

// A unit whose dispatcher holds the launcher on its child "Bow" (with start points and ammo).
std::string Unit(const std::string& attack, const std::string& weapon) {
    // Both arguments are pasted in unescaped, so each has to be a complete JSON object with its
    // own braces.
    return R"({"root": {"components": {"BotAttack": )" + attack + R"(},
        "children": {"Bow": {"components": {"WeaponRanged": )" + weapon + R"(},
                             "children": {"Start1": {}, "Start2": {}, "Ammo": {}, "Muzzle": {}, "P0": {}, "P1": {}}}}}})";
}

}  // namespace

// Nearly every number given differs from the others, so a reader that mixes up two fields, such as
// minDist with minSpeed, fails here.
TEST(RangedReaders, ALauncherAndItsUnitAreReadWithEveryField) {
    Library lib;
    // Slots one and three name the same launcher, while slot two and the level-3 start point are
    // left out to show that an omitted reference stays null.
    GameObject* tmpl = lib.Build("Cart", Unit(R"({"penetration": 2, "weaponRanged": "Bow", "weaponRanged3": "Bow"})", R"({
        "rangedWeaponType": "HWACHA", "hasMultiStartTransforms": true, "multiProjectileStartTransforms": ["Bow/P0", "Bow/P1"],
        "timeBetweenShoot": 0.2, "projectileStartTransform_Level1": "Bow/Start1", "projectileStartTransform_Level2": "Bow/Start2",
        "minDist": 5, "maxDist": 15, "shouldChangeSpeed": false, "minSpeed": 10, "maxSpeed": 12, "shouldRotate": true,
        "minRot": -5, "maxRot": -30, "shouldFollowWeaponRotation": true, "particleTransform": "Bow/Muzzle",
        "reloadTransform": "Bow/Ammo", "mutlipleAttacks_RotY": [-3, 3], "muteAudioAndShake": true})"));
    // Stops the test before the null template is dereferenced, and prints the loader's messages as
    // the reason.
    ASSERT_NE(tmpl, nullptr) << lib.errors.Text();
    // The checks run on a copy, not on the template. Expected pointers are looked up below the
    // copy's own "Bow", so a reference that still led into the template would fail.
    GameObject& unit = lib.world.Instantiate(*tmpl);
    Transform& bowAt = *unit.transform().Find("Bow");
    const WeaponRanged* w = bowAt.gameObject().GetComponent<WeaponRanged>();
    ASSERT_NE(w, nullptr);
    const BotAttack* attack = unit.GetComponent<BotAttack>();
    EXPECT_EQ(attack->weaponRanged.Get(), w);
    EXPECT_EQ(attack->weaponRanged2.Get(), nullptr);
    EXPECT_EQ(attack->weaponRanged3.Get(), w);
    EXPECT_EQ(w->rangedWeaponType, RangedWeaponType::HWACHA);
    EXPECT_TRUE(w->hasMultiStartTransforms);
    // An assertion, because the next line indexes element 1 and would read past the end of a
    // shorter list.
    ASSERT_EQ(w->multiProjectileStartTransforms.size(), 2u);
    // The second entry must be P1, which shows that the salvo pieces keep the order of the data.
    EXPECT_EQ(w->multiProjectileStartTransforms[1].Get(), bowAt.Find("P1"));
    EXPECT_FLOAT_EQ(w->timeBetweenShoot, 0.2f);
    EXPECT_EQ(w->projectileStartTransform_Level1.Get(), bowAt.Find("Start1"));
    EXPECT_EQ(w->projectileStartTransform_Level2.Get(), bowAt.Find("Start2"));
    EXPECT_EQ(w->projectileStartTransform_Level3.Get(), nullptr);
    EXPECT_FLOAT_EQ(w->minDist, 5.0f);
    EXPECT_FLOAT_EQ(w->maxDist, 15.0f);
    // Given as false on purpose: the setting is on when the data leaves it out, as the refused
    // "speed by distance over no distance" case below shows.
    EXPECT_FALSE(w->shouldChangeSpeed);
    EXPECT_FLOAT_EQ(w->minSpeed, 10.0f);
    EXPECT_FLOAT_EQ(w->maxSpeed, 12.0f);
    EXPECT_TRUE(w->shouldRotate);
    EXPECT_FLOAT_EQ(w->minRot, -5.0f);
    // The far pitch is below the near one (-30 against -5), so the reader must accept a range that
    // runs downwards.
    EXPECT_FLOAT_EQ(w->maxRot, -30.0f);
    EXPECT_TRUE(w->shouldFollowWeaponRotation);
    EXPECT_EQ(w->particleTransform.Get(), bowAt.Find("Muzzle"));
    EXPECT_EQ(w->reloadTransform.Get(), bowAt.Find("Ammo"));
    EXPECT_EQ(w->mutlipleAttacks_RotY, (std::vector<float>{-3, 3}));
    EXPECT_TRUE(w->muteAudioAndShake);
}

// Three of the four kinds have a rotateSpeed, each with its own value (3, 0.5 and 2), so a value
// read into the wrong component shows up.
TEST(RangedReaders, ProjectileTemplatesGiveTheirOwnSettings) {
    Library lib;
    GameObject* tmpl = lib.Build("Projectiles", R"({"root": {"children": {
        "Arrow": {"components": {"Arrow": {"rotateSpeed": 3, "isMultiTarget": true}}},
        "Bullet": {"components": {"Bullet": {"rotateSpeed": 0.5}}},
        "Spear": {"components": {"Bullet_Cannon": {"dontRotate": true, "delayStopTime": 2.5}}},
        "Fire": {"components": {"Arrow_Bomb": {"rotateSpeed": 2, "explosionRadius": 4, "explosionTime": 0.75,
                                               "bot1Layer": ["Bot"], "bot2Layer": ["Bot2", "Bot"],
                                               "explosionParticle": "Fire/Blast", "bombParent": "Fire/Ball",
                                               "audioType": "FIRE_EXPLOSION"}},
                 "children": {"Blast": {"components": {"ParticleSystem": {}}}, "Ball": {}}}}}})");
    ASSERT_NE(tmpl, nullptr) << lib.errors.Text();
    // Read straight from the template, with no copy made: the settings and references must already
    // be in place once it has loaded.
    Transform& root = tmpl->transform();
    const Arrow* arrow = root.Find("Arrow")->gameObject().GetComponent<Arrow>();
    EXPECT_FLOAT_EQ(arrow->rotateSpeed, 3.0f);
    EXPECT_TRUE(arrow->isMultiTarget);
    EXPECT_FLOAT_EQ(root.Find("Bullet")->gameObject().GetComponent<Bullet>()->rotateSpeed, 0.5f);
    const Bullet_Cannon* spear = root.Find("Spear")->gameObject().GetComponent<Bullet_Cannon>();
    EXPECT_TRUE(spear->dontRotate);
    EXPECT_FLOAT_EQ(spear->delayStopTime, 2.5f);
    const Arrow_Bomb* fire = root.Find("Fire")->gameObject().GetComponent<Arrow_Bomb>();
    EXPECT_FLOAT_EQ(fire->rotateSpeed, 2.0f);
    EXPECT_FLOAT_EQ(fire->explosionRadius, 4.0f);
    EXPECT_FLOAT_EQ(fire->explosionTime, 0.75f);
    EXPECT_EQ(fire->bot1Layer, 1u << 8);
    // The list names "Bot2" first, yet the mask is the same in either order: 256 | 512 = 768.
    EXPECT_EQ(fire->bot2Layer, (1u << 8) | (1u << 9));
    // The same kind of path resolves by the field's type: here to the object itself, on the next
    // line to the ParticleSystem it carries.
    EXPECT_EQ(fire->bombParent.Get(), &root.Find("Fire/Ball")->gameObject());
    EXPECT_EQ(fire->explosionParticle.Get(), root.Find("Fire/Blast")->gameObject().GetComponent<ParticleSystem>());
    EXPECT_EQ(fire->audioType, AudioBattleType::FIRE_EXPLOSION);
}

// Set-ups that could never fire right are refused when the template loads, each with a line that
// names the field and says why; the same values where they do no harm are accepted.
TEST(RangedReaders, LauncherSetUpsThatCannotWorkAreRefusedWithAClearMessage) {
    // Both texts go through Unit(), and the error only has to occur somewhere in the loader's
    // output, so it may be cut short.
    struct Case {
        const char* name;
        std::string attack, weapon;
        const char* error;  // null: accepted
    };
    // A bare member without braces or comma: each weapon text puts a comma before it and the
    // closing brace after. It supplies the required start point, so those cases can only fail for
    // the reason they name.
    const std::string start = R"("projectileStartTransform_Level1": "Bow/Start1")";
    // Refusals stand beside near twins that load. Penetration -1 is refused for FIRE_BALL but
    // accepted for BOW. Distances 25 to 25 are refused with neither flag given, while 10 to 10
    // loads once shouldChangeSpeed is false, so pitch by distance is off by default. The first
    // case uses the second weapon slot, so the check can't look at the first alone.
    const Case cases[] = {
        {"fire ball, negative penetration on the unit", R"({"penetration": -1, "weaponRanged2": "Bow"})",
         R"({"rangedWeaponType": "FIRE_BALL", )" + start + "}",
         "root.components.BotAttack.penetration: a unit with a fire-ball weapon needs a penetration of 0 or more, got -1"},
        {"fire ball, negative penetration on the weapon", R"({"weaponRanged": "Bow"})",
         R"({"rangedWeaponType": "FIRE_BALL", "penetration": -2, )" + start + "}",
         "root.children.Bow.components.WeaponRanged.penetration: a fire-ball weapon needs a penetration of 0 or more"},
        {"fire ball, penetration 0", R"({"penetration": 0, "weaponRanged": "Bow"})",
         R"({"rangedWeaponType": "FIRE_BALL", )" + start + "}", nullptr},
        {"bow, negative penetration", R"({"penetration": -1, "weaponRanged": "Bow"})",
         R"({"rangedWeaponType": "BOW", )" + start + "}", nullptr},
        {"speed by distance over no distance", R"({"weaponRanged": "Bow"})",
         R"({"rangedWeaponType": "GUN", "minDist": 25, "maxDist": 25, )" + start + "}",
         "root.children.Bow.components.WeaponRanged.maxDist: must differ from minDist when shouldChangeSpeed or shouldRotate is on"},
        {"pitch by distance over no distance", R"({"weaponRanged": "Bow"})",
         R"({"rangedWeaponType": "BOW", "shouldChangeSpeed": false, "shouldRotate": true, "minDist": 10, "maxDist": 10, )" + start + "}",
         "root.children.Bow.components.WeaponRanged.maxDist: must differ from minDist"},
        {"fixed speed and level launch over no distance", R"({"weaponRanged": "Bow"})",
         R"({"rangedWeaponType": "BOW", "shouldChangeSpeed": false, "minDist": 10, "maxDist": 10, )" + start + "}", nullptr},
        {"salvo without pieces", R"({"weaponRanged": "Bow"})",
         R"({"rangedWeaponType": "HWACHA", "hasMultiStartTransforms": true, "multiProjectileStartTransforms": []})",
         "root.children.Bow.components.WeaponRanged.multiProjectileStartTransforms: a salvo weapon (hasMultiStartTransforms) needs at least one salvo piece"},
        {"salvo with its pieces only", R"({"weaponRanged": "Bow"})",
         R"({"rangedWeaponType": "HWACHA", "hasMultiStartTransforms": true, "multiProjectileStartTransforms": ["Bow/P0"]})", nullptr},
        {"no start point", R"({"weaponRanged": "Bow"})", R"({"rangedWeaponType": "BOW"})",
         "root.children.Bow.components.WeaponRanged.projectileStartTransform_Level1: required unless the weapon fires a salvo"},
        {"unknown kind", R"({"weaponRanged": "Bow"})", R"({"rangedWeaponType": "LASER", )" + start + "}",
         "root.children.Bow.components.WeaponRanged.rangedWeaponType: \"LASER\" is not one of BOW, CANNON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so a message from an earlier refusal can't satisfy the search
        // of a later one.
        Library lib;
        GameObject* tmpl = lib.Build("Unit", Unit(c.attack, c.weapon));
        if (c.error == nullptr) {
            // An expectation is enough, since the template isn't dereferenced and the remaining
            // cases should still run.
            EXPECT_NE(tmpl, nullptr) << lib.errors.Text();
        } else {
            EXPECT_EQ(tmpl, nullptr);
            // The whole text is printed on a mismatch, so a set-up refused for another reason
            // shows which rule stopped it.
            EXPECT_NE(lib.errors.Text().find(c.error), std::string::npos) << lib.errors.Text();
        }
    }
}
