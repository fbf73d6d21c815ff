/*
 * Binds template fields to a unit's ragdoll death and to a body's extra gravity, and registers
 * both readers under their component names. Reading only fills members; preparing the ragdoll is
 * queued on the reference resolver and happens later.
 */
#include "units/readers/RagdollReaders.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/templates/ComponentRegistry.h"
#include "units/BotRagdollDeath.h"
#include "units/CustomGravity.h"

namespace rf {

namespace {

void ReadRagdollDeath(BotRagdollDeath& d, FieldReader& f) {
    f.Ref("forceRB", d.forceRB);
    f.Ref("shadow", d.shadow);
    f.RefList("skinnedMeshes", d.skinnedMeshes);
    f.Float("forceMultiplier", d.forceMultiplier);
    f.Float("hideY", d.hideY);
    // The lower bound is checked only when Float returns true.
    if (f.Float("waitForBury", d.waitForBury)) f.AtLeast("waitForBury", d.waitForBury, 0.0f);
    f.Ref("ragdollParent", d.ragdollParent);
    f.Ref("ragdollAnimator", d.ragdollAnimator);
    f.Ref("staticCollider", d.staticCollider);
    f.Ref("ragdollChest", d.ragdollChest);
    // The ragdoll is prepared with the template, once the references above point into its tree.
    if (ReferenceResolver* refs = f.references()) {
        // The queued call uses this pointer after the reader has returned, so the component must
        // stay at the same address until then.
        BotRagdollDeath* death = &d;
        refs->Defer(".", f.path(), [death](GameObject&) {
            death->Init();
            return true;
        });
    }
}

void ReadCustomGravity(CustomGravity& g, FieldReader& f) { f.Float("gravity", g.gravity); }

}  // namespace

void RegisterRagdollComponents(ComponentRegistry& registry) {
    registry.Add<BotRagdollDeath>("BotRagdollDeath", ReadRagdollDeath);
    registry.Add<CustomGravity>("CustomGravity", ReadCustomGravity);
}

}  // namespace rf
