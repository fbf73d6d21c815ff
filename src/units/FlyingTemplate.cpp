/*
 * Checks a loaded template for the parts that flight depends on and reports the gaps. Each absent
 * part is added to one list, so a single error names them all instead of stopping at the first.
 */
#include "units/FlyingTemplate.h"

#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/templates/FieldReader.h"
#include "units/AllReferencesManager.h"
#include "units/BotFly.h"
#include "units/BotMovement.h"
#include "units/DetectGroundTarget.h"

namespace rf {

namespace {

bool HasClip(const Animator* animator, std::string_view clip) {
    // A null animator or one without a controller counts as lacking the clip; FindClip gives a
    // negative index for an unknown name.
    return animator && animator->controller() && animator->controller()->FindClip(clip) >= 0;
}

}  // namespace

bool CheckFlyingTemplate(GameObject& root, std::string_view troop, const std::string& source, DataErrors& errors) {
    const BotMovement* movement = root.GetComponent<BotMovement>();
    // No movement component, or one that does not fly, passes without further checks.
    if (movement == nullptr || !movement->canFly) return true;
    const AllReferencesManager* hub = root.GetComponent<AllReferencesManager>();
    const DetectGroundTarget* detector = hub ? hub->detectGroundTarget.Get() : nullptr;
    // The detector's own animator comes first because that is the one it triggers for the air
    // attack; the root's animator is only the fallback.
    const Animator* animator = detector && detector->thisAnimator ? detector->thisAnimator.Get() : root.GetComponent<Animator>();
    std::string missing;
    auto need = [&missing](bool present, std::string_view part) {
        // The separator goes in front of every part but the first, giving for example "BotFly,
        // fly_shadow".
        if (!present) missing += (missing.empty() ? "" : ", ") + std::string(part);
    };
    need(root.GetComponent<BotFly>() != nullptr, "BotFly");
    need(detector != nullptr, "detectGroundTarget");
    need(hub && hub->fly_shadow, "fly_shadow");
    need(HasClip(animator, "Fly"), "clip \"Fly\"");
    need(HasClip(animator, "Fly Attack"), "clip \"Fly Attack\"");
    if (missing.empty()) return true;
    errors.Add(source + ": root.components.BotMovement.canFly: troop " + std::string(troop) +
               " cannot fly without " + missing);
    return false;
}

}  // namespace rf
