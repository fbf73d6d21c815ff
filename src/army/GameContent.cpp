/*
 * Reads the data folder into one GameContent and later builds its templates into worlds. Load goes
 * through roster, component registry, physics layer names, templates and environments in that
 * order, and a failure gives null with the problem in `errors`, so a caller does not get
 * half-loaded content. BuildTroopTemplates then stores the built objects in the roster entries,
 * where Level_Manager finds what it copies.
 */
#include "army/GameContent.h"

#include "army/DefaultContent.h"
#include "army/EnvironmentFile.h"

#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "battle/PhysicsLayers.h"
#include "audio/readers/AudioReaders.h"
#include "units/FlyingTemplate.h"
#include "units/readers/AttackReaders.h"
#include "units/readers/MovementReaders.h"
#include "units/readers/RagdollReaders.h"
#include "units/readers/UnitReaders.h"
#include "weapons/readers/EffectReaders.h"
#include "weapons/readers/RangedReaders.h"
#include "weapons/readers/WeaponReaders.h"

namespace rf {

void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterPlatformComponents(registry);
    RegisterUnitComponents(registry);
    RegisterMovementComponents(registry);
    RegisterAttackComponents(registry);
    RegisterRagdollComponents(registry);
    RegisterWeaponComponents(registry);
    RegisterRangedComponents(registry);
    RegisterEffectComponents(registry);
    RegisterAudioComponents(registry);
}

std::filesystem::path GameContent::DefaultDataDir() { return DefaultContentDir(); }

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& dataDir, DataErrors& errors) {
    auto content = std::make_unique<GameContent>();
    RosterLoadResult roster = Roster::Load(dataDir / "roster.json");
    if (!roster.ok()) {
        errors.Add(roster.error);
        return nullptr;
    }
    content->roster = std::move(*roster.roster);
    RegisterGameComponents(content->registry);
    // Templates name the game's physics layers (a blast's target layers), and layer names are
    // process-wide: name them before any template is built.
    {
        World scratch(0);
        SetUpPhysicsLayers(scratch.system<PhysicsWorld>());
    }
    const std::filesystem::path troops = dataDir / "troops";
    std::error_code ec;
    // A missing troops folder is no error and leaves the library empty. The error_code form of
    // exists reports a file system failure without throwing.
    if (std::filesystem::exists(troops, ec) && !content->templates.LoadFolder(troops, errors)) return nullptr;
    // Every template named after a troop must be buildable: resolve them all now.
    for (Army a : kAllArmies) {
        std::string name(ArmyName(a));
        if (content->templates.Has(name)) content->templates.Resolved(name, errors);
    }
    // So must the battle scene's own templates (projectiles, grave cross): every concrete one.
    for (const std::string& name : content->templates.Names())
        if (!content->templates.IsAbstract(name, errors)) content->templates.Resolved(name, errors);
    // The resolving loops above ignore what Resolved returns and let problems gather, so several
    // bad templates show up in one run; here they stop the load. `errors` must come in empty, or
    // good content would be refused too.
    if (!errors.empty()) return nullptr;
    // The battlefield designs; a data folder without them gives battles on the plain ground.
    const std::filesystem::path environments = dataDir / "environments";
    if (std::filesystem::exists(environments, ec)) {
        EnvironmentsLoadResult designs = LoadEnvironmentDesigns(environments);
        if (!designs.ok()) {
            errors.Add(designs.error);
            return nullptr;
        }
        content->environments = std::move(designs.content);
    }
    return content;
}

bool GameContent::HasTemplate(Army army) const { return templates.Has(std::string(ArmyName(army))); }

GameObject* GameContent::BuildSceneTemplate(World& world, const std::string& name, DataErrors& errors) {
    if (!templates.Has(name)) {
        errors.Add("no template named \"" + name + "\" in the troops folder");
        return nullptr;
    }
    return templates.Build(world, name, registry, errors);
}

bool GameContent::BuildTroopTemplates(World& world, DataErrors& errors) {
    bool ok = true;
    // A failing troop clears `ok` and the loop goes on, so one call can report several templates.
    // Entries hooked before or after the failure keep their GO even though the result is false.
    for (ArmyInspector& entry : roster.Entries()) {
        std::string name(ArmyName(entry.army));
        if (!templates.Has(name)) continue;
        GameObject* tpl = templates.Build(world, name, registry, errors);
        if (!tpl) {
            ok = false;
            continue;
        }
        if (!CheckFlyingTemplate(*tpl, name, templates.Source(name), errors)) {
            // The object already exists in the world when the flying check fails, so it is
            // destroyed, and GO is not pointed at it.
            world.Destroy(*tpl);
            ok = false;
            continue;
        }
        entry.GO = tpl;
    }
    return ok;
}

}  // namespace rf
