/*
 * Builds objects from JSON template text and checks what the effect readers make of it. One test
 * follows good data into live components, the other feeds in bad fields and looks for each
 * complaint in the collected error text. Both go through Library, whose base fixture supplies the
 * world, the error list and Build, and whose constructor names the physics layers before a
 * template refers to them. Build yields a template, so the good test instantiates it and checks
 * the references on the copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TemplateFixture.h"
#include "platform/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/templates/TemplateLibrary.h"
#include "weapons/Particles_Manager.h"
#include "weapons/WeaponExplosion.h"
#include "weapons/readers/EffectReaders.h"

using namespace rf;

namespace {

struct Library : test::TemplateFixture {
    Library() : TemplateFixture({RegisterPlatformComponents, RegisterEffectComponents}) {
        // The number is a bit position: naming layer 8 makes ["Bot"] read as the mask 1 << 8 =
        // 256, and layer 9 gives 512.
        LayerMask::SetLayerName(8, "Bot");
        LayerMask::SetLayerName(9, "Bot2");
    }
};

// A complete child object, braces included, so it can be spliced in as the value of a "children"
// entry. The first test checks these numbers one by one, so change both together.
constexpr const char* kBlast = R"({"components": {"ParticleSystem": {"duration": 0.4, "randomSeed": 7,
    "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}], "startLifetime": 0.6, "startSpeed": 9,
                 "startSize": 0.5, "startColor": [1, 0.5, 0], "coneAngle": 60, "gravityModifier": 0.3,
                 "maxParticles": 50}}}})";

}  // namespace

TEST(EffectReaders, TheBombItsEffectsAndTheParticleManagerReadFromTemplates) {
    Library lib;
    // Object paths start below the root, not at the object holding the component: WeaponExplosion
    // sits on Bomb and still writes "Bomb/Blast" for its own child. The std::string wrapper lets +
    // join the literals with kBlast.
    GameObject* carrier = lib.Build("Carrier", std::string(R"({"root": {"children": {"Bomb": {"components": {
            "WeaponExplosion": {"explosionRadius": 6, "explosionWait": 1, "attackSoundID": 2,
                                "bot1Layer": ["Bot"], "bot2Layer": ["Bot2"], "penetration": 20,
                                "dieFromExplosion": false, "explosionParticle": "Bomb/Blast",
                                "explosionParticlePlayer": "Bomb/BlastBlue", "bombParent": "Bomb/Mesh"}},
            "children": {"Mesh": {}, "Blast": )") + kBlast + R"(, "BlastBlue": )" + kBlast + "}}}}}");
    ASSERT_NE(carrier, nullptr) << lib.errors.Text();
    GameObject& unit = lib.world.Instantiate(*carrier);
    Transform* bombTr = unit.transform().Find("Bomb");
    const auto* bomb = bombTr->gameObject().GetComponent<WeaponExplosion>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_FLOAT_EQ(bomb->explosionRadius, 6.0f);
    EXPECT_FLOAT_EQ(bomb->explosionWait, 1.0f);
    EXPECT_EQ(bomb->attackSoundID, 2);
    EXPECT_EQ(bomb->bot1Layer.value, 1u << 8);
    EXPECT_EQ(bomb->bot2Layer.value, 1u << 9);
    EXPECT_EQ(bomb->penetration, 20);
    EXPECT_FALSE(bomb->dieFromExplosion);
    // bombTr belongs to the instantiated copy, so equal pointers show that the reference leads to
    // the copy's own child and not to the template's.
    EXPECT_EQ(bomb->explosionParticle.Get(), bombTr->Find("Blast")->gameObject().GetComponent<ParticleSystem>());
    EXPECT_EQ(bomb->explosionParticlePlayer.Get(), bombTr->Find("BlastBlue")->gameObject().GetComponent<ParticleSystem>());
    EXPECT_EQ(bomb->bombParent.Get(), &bombTr->Find("Mesh")->gameObject());

    const ParticleSystem& p = *bomb->explosionParticle;
    EXPECT_FLOAT_EQ(p.duration, 0.4f);
    EXPECT_EQ(p.randomSeed, 7u);
    ASSERT_EQ(p.emission.bursts.size(), 1u);
    EXPECT_EQ(p.emission.bursts[0].count, 30);
    EXPECT_FLOAT_EQ(p.emission.startLifetime, 0.6f);
    EXPECT_FLOAT_EQ(p.emission.startSpeed, 9.0f);
    // The template gives three colour numbers; alpha comes out as 1.
    EXPECT_EQ(p.emission.startColor, Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(p.emission.coneAngle, 60.0f);
    EXPECT_EQ(p.emission.maxParticles, 50);

    // "B" is listed under two kinds, so one effect object may serve both.
    GameObject* manager = lib.Build("Effects", std::string(R"({"root": {"components": {"Particles_Manager": {
            "CannonParticles": ["A", "B"], "GiantParticles": ["B"]}},
        "children": {"A": )") + kBlast + R"(, "B": )" + kBlast + "}}}");
    ASSERT_NE(manager, nullptr) << lib.errors.Text();
    GameObject& scene = lib.world.Instantiate(*manager);
    const auto* m = scene.GetComponent<Particles_Manager>();
    ASSERT_EQ(m->CannonParticleValues.size(), 2u);  // entries made when the copy woke
    // Entries keep the order of the list, so index 1 is "B".
    EXPECT_EQ(m->CannonParticleValues[1].thisGO.Get(), &scene.transform().Find("B")->gameObject());
    EXPECT_NE(m->GiantParticlesValues.at(0).thisParticle.Get(), nullptr);
    // The template has no list for this kind, which is accepted and leaves it without entries.
    EXPECT_TRUE(m->RifleParticlesValues.empty());
}

TEST(EffectReaders, BadFieldsAreReportedWithTheirPaths) {
    Library lib;
    // One build must report every fault, in the root as well as in the child "Bad", so reading
    // goes on after the first. "Plain" exists but carries no ParticleSystem, and [2, 0, 0] has the
    // right length but a value above 1.
    GameObject* tmpl = lib.Build("Broken", R"({"root": {
        "components": {"WeaponExplosion": {"bot1Layer": ["Bots"], "penetration": -1, "explosionWait": -2},
                       "Particles_Manager": {"PistolParticles": ["Plain"]}},
        "children": {"Plain": {},
                     "Bad": {"components": {"ParticleSystem": {"duration": 0,
                         "emission": {"bursts": [{"time": 0, "count": 0}], "startColor": [2, 0, 0], "coneAngle": 200}}}}}}})");
    EXPECT_EQ(tmpl, nullptr);
    const std::string text = lib.errors.Text();
    // Each line is searched for as a substring, so order and further errors don't matter, but the
    // wording does.
    for (const char* line : {
             "root.components.WeaponExplosion.bot1Layer: no physics layer is named \"Bots\"",
             "root.components.WeaponExplosion.bot2Layer: missing field",
             "root.components.WeaponExplosion.explosionParticle: missing field",
             "root.components.WeaponExplosion.penetration: must be at least 0",
             "root.components.WeaponExplosion.explosionWait: must be at least 0",
             "root.components.Particles_Manager.PistolParticles[0]: object \"Plain\" has no component of the needed kind",
             "root.children.Bad.components.ParticleSystem.duration: must be above 0",
             "root.children.Bad.components.ParticleSystem.emission.bursts[0].count: must be at least 1",
             "root.children.Bad.components.ParticleSystem.emission.startColor: expected [r, g, b]",
             "root.children.Bad.components.ParticleSystem.emission.coneAngle: expected degrees from 0 to 180",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}
