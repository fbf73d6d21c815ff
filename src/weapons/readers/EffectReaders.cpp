/*
 * Fills effect components from template data and reports bad values through the FieldReader.
 * RegisterEffectComponents ties each component name to its reader, and the readers share small
 * helpers for colours, bursts, emission and layer masks. Range checks run only after a field was
 * read successfully. Work that needs other objects is postponed through the reference resolver:
 * ReadEffects fills its lists that way, and ReadWeaponSideEffects checks the pulsed part after
 * everything else.
 */
#include "weapons/readers/EffectReaders.h"

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/templates/ComponentRegistry.h"
#include "weapons/Particles_Manager.h"
#include "units/AllReferencesManager.h"
#include "weapons/PartContents.h"
#include "weapons/WeaponExplosion.h"
#include "weapons/WeaponSideEffects.h"

namespace rf {

namespace {

void NonNegative(FieldReader& f, std::string_view key, float& out) {
    if (f.Float(key, out)) f.AtLeast(key, out, 0.0f);
}

// "startColor": [r, g, b] or [r, g, b, a], channels from 0 to 1.
void ReadColor(FieldReader& f, std::string_view key, Color& out) {
    // Read into a local list first, so a rejected colour leaves the old one in place. The size
    // test also guards the indexing below: [1, 0.5, 0] becomes an opaque colour with alpha 1,
    // while a list of two is refused.
    std::vector<float> c;
    if (!f.FloatList(key, c)) return;
    bool ok = c.size() == 3 || c.size() == 4;
    for (float v : c) ok = ok && v >= 0.0f && v <= 1.0f;
    if (!ok) {
        f.Fail(key, "expected [r, g, b] or [r, g, b, a] with channels from 0 to 1");
        return;
    }
    out = Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
}

void ReadBursts(FieldReader& f, std::vector<ParticleBurst>& out) {
    const Json* list = f.Get("bursts");
    if (list == nullptr) return;
    if (!list->is_array()) {
        f.Fail("bursts", "expected a list of {\"time\", \"count\"}");
        return;
    }
    // Reached only when a real list is given, which replaces the default bursts instead of adding
    // to them. An empty list therefore means no bursts, while a missing one keeps the defaults.
    out.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The nested reader extends the field path, as in "bursts[0]", and shares the error list,
        // so a message points at the exact entry.
        FieldReader b((*list)[i], f.Child("bursts") + "[" + std::to_string(i) + "]", f.errors(), f.references());
        ParticleBurst burst;
        NonNegative(b, "time", burst.time);
        // The count is required, unlike the time. The cast is there because AtLeast compares
        // floats.
        if (b.Int("count", burst.count, true)) b.AtLeast("count", static_cast<float>(burst.count), 1.0f);
        out.push_back(burst);
    }
}

void ReadEmission(FieldReader& f, ParticleEmission& e) {
    const Json* v = f.Get("emission");
    if (v == nullptr) return;
    FieldReader r(*v, f.Child("emission"), f.errors(), f.references());
    NonNegative(r, "rateOverTime", e.rateOverTime);
    ReadBursts(r, e.bursts);
    NonNegative(r, "startLifetime", e.startLifetime);
    r.Float("startSpeed", e.startSpeed);
    NonNegative(r, "startSize", e.startSize);
    ReadColor(r, "startColor", e.startColor);
    // The value is already stored when the range is tested, so an angle of 200 stays in the
    // emission and only the reported error marks it as bad.
    if (r.Float("coneAngle", e.coneAngle) && (e.coneAngle < 0.0f || e.coneAngle > 180.0f))
        r.Fail("coneAngle", "expected degrees from 0 to 180");
    r.Float("gravityModifier", e.gravityModifier);
    if (r.Int("maxParticles", e.maxParticles)) r.AtLeast("maxParticles", static_cast<float>(e.maxParticles), 0.0f);
}

void ReadParticleSystem(ParticleSystem& p, FieldReader& f) {
    if (f.Float("duration", p.duration) && p.duration <= 0.0f) f.Fail("duration", "must be above 0");
    f.Bool("looping", p.looping);
    f.Bool("playOnAwake", p.playOnAwake);
    // Read as a signed number so that a negative seed can be refused before the cast; -1 would
    // otherwise turn into 4294967295.
    int32_t seed = 1;
    if (f.Int("randomSeed", seed) && f.AtLeast("randomSeed", static_cast<float>(seed), 0.0f))
        p.randomSeed = static_cast<uint32_t>(seed);
    ReadEmission(f, p.emission);
}

// Effect objects must carry a particle system, or the manager could never play them.
void ReadEffects(FieldReader& f, const char* key, std::vector<Ref<GameObject>>& out) {
    std::vector<std::string> paths;
    if (!f.StringList(key, paths)) return;
    if (f.references() == nullptr) {
        f.Fail(key, "references are not allowed here");
        return;
    }
    // Sized in one step because each deferred callback keeps a pointer to its element. Growing the
    // list in the loop could move the elements, and the same holds for any change to its size
    // before the callbacks have run.
    out.assign(paths.size(), Ref<GameObject>{});
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Ref<GameObject>* target = &out[i];
        f.references()->Defer(paths[i], f.Child(key) + "[" + std::to_string(i) + "]", [target](GameObject& go) {
            *target = &go;
            return go.GetComponent<ParticleSystem>() != nullptr;
        });
    }
}

void ReadParticlesManager(Particles_Manager& m, FieldReader& f) {
    ReadEffects(f, "PistolParticles", m.PistolParticles);
    ReadEffects(f, "CannonParticles", m.CannonParticles);
    ReadEffects(f, "GiantParticles", m.GiantParticles);
    ReadEffects(f, "MachineGunParticles", m.MachineGunParticles);
    ReadEffects(f, "HwachaParticles", m.HwachaParticles);
}

// A layer mask as the names of its layers: ["Bot"].
void ReadLayerMask(FieldReader& f, std::string_view key, LayerMask& out) {
    std::vector<std::string> names;
    if (!f.StringList(key, names, true)) return;
    // Each name sets one bit, so layers 3 and 5 give 8 + 32 = 40, and a repeated name changes
    // nothing. An unknown name returns before the assignment, leaving the old mask whole. An empty
    // list gives 0, a mask that matches no layer.
    uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = LayerMask::NameToLayer(name);
        if (layer < 0) {
            f.Fail(key, "no physics layer is named \"" + name + "\"");
            return;
        }
        mask |= 1u << layer;
    }
    out = LayerMask(mask);
}

// Damage and force are overwritten from the unit's stats before every battle; they may be given
// for a weapon used outside a unit. The blast effect must not sit under the bomb, which is hidden
// at the blast.
void ReadWeaponExplosion(WeaponExplosion& w, FieldReader& f) {
    NonNegative(f, "explosionRadius", w.explosionRadius);
    NonNegative(f, "explosionWait", w.explosionWait);
    if (f.Int("attackSoundID", w.attackSoundID)) f.AtLeast("attackSoundID", static_cast<float>(w.attackSoundID), -1.0f);
    ReadLayerMask(f, "bot1Layer", w.bot1Layer);
    ReadLayerMask(f, "bot2Layer", w.bot2Layer);
    // This effect is required, while the player's variant may be left out.
    f.Ref("explosionParticle", w.explosionParticle, true);
    f.Ref("explosionParticlePlayer", w.explosionParticlePlayer);
    f.Ref("bombParent", w.bombParent);
    if (f.Int("penetration", w.penetration)) f.AtLeast("penetration", static_cast<float>(w.penetration), 0.0f);
    f.Bool("dieFromExplosion", w.dieFromExplosion);
    f.Float("damage", w.damage);
    f.Float("force", w.force);
}

// Each part is required when its switch is on. The pulsed part is scaled for looks, so it must hold
// nothing the battle reads (checked once the whole template exists).
void ReadWeaponSideEffects(WeaponSideEffects& w, FieldReader& f) {
    // Each switch is read before the fields that depend on it, because its value is passed on as
    // their "required" flag. Moving it below them would apply the default instead of the
    // template's choice.
    f.Bool("scale", w.scale);
    f.Ref("m_parent", w.m_parent, w.scale);
    f.Vec3("scaleTarget", w.scaleTarget, w.scale);
    if (f.Float("scaleTime", w.scaleTime, w.scale)) f.AtLeast("scaleTime", w.scaleTime, 0.0f);
    f.Bool("playSound", w.playSound);
    f.Ref("sound", w.sound, w.playSound);
    f.Bool("autoStop", w.autoStop);
    // Required only when a sound is played and stopped automatically. Since autoStop is true by
    // default, playSound alone already demands a time.
    if (f.Float("time", w.time, w.playSound && w.autoStop)) f.AtLeast("time", w.time, 0.0f);
    f.Bool("playParticle", w.playParticle);
    f.Ref("particlePlayer", w.particlePlayer, w.playParticle);
    f.Ref("particleEnemy", w.particleEnemy, w.playParticle);
    // The check waits because m_parent may not be resolved yet while fields are being read. The
    // callback keeps pointers to the component and the error list, so both must outlive it; the
    // field path is copied.
    if (ReferenceResolver* refs = f.references(); refs && w.scale) {
        refs->AfterAll([fx = &w, errors = &f.errors(), field = f.Child("m_parent")](GameObject& root) {
            const Transform* part = fx->m_parent.Get();
            if (part == nullptr) return;
            const std::string held = ForbiddenContentOf(part->gameObject(), root);
            if (!held.empty()) errors->Add(field + ": the pulsed part \"" + part->gameObject().name() + "\" holds " + held);
        });
    }
}

}  // namespace

// The strings are the names under which the registry knows these components, so they must stay in
// step with the templates.
void RegisterEffectComponents(ComponentRegistry& registry) {
    registry.Add<ParticleSystem>("ParticleSystem", ReadParticleSystem);
    registry.Add<Particles_Manager>("Particles_Manager", ReadParticlesManager);
    registry.Add<WeaponExplosion>("WeaponExplosion", ReadWeaponExplosion);
    registry.Add<WeaponSideEffects>("WeaponSideEffects", ReadWeaponSideEffects);
}

}  // namespace rf
