#include "army/GameContent.h"

#include "platform/World.h"
#include "audio/readers/AudioReaders.h"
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

std::filesystem::path GameContent::DefaultDataDir() { return RAGFIELD_DATA_DIR; }

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& dataDir, DataErrors& errors) {
    auto content = std::make_unique<GameContent>();
    RosterLoadResult roster = Roster::Load(dataDir / "roster.json");
    if (!roster.ok()) {
        errors.Add(roster.error);
        return nullptr;
    }
    content->roster = std::move(*roster.roster);
    RegisterGameComponents(content->registry);
    const std::filesystem::path troops = dataDir / "troops";
    std::error_code ec;
    if (std::filesystem::exists(troops, ec) && !content->templates.LoadFolder(troops, errors)) return nullptr;
    // Every template named after a troop must be buildable: resolve them all now.
    for (Army a : kAllArmies) {
        std::string name(ArmyName(a));
        if (content->templates.Has(name)) content->templates.Resolved(name, errors);
    }
    if (!errors.empty()) return nullptr;
    return content;
}

bool GameContent::HasTemplate(Army army) const { return templates.Has(std::string(ArmyName(army))); }

bool GameContent::BuildTroopTemplates(World& world, DataErrors& errors) {
    bool ok = true;
    for (ArmyInspector& entry : roster.Entries()) {
        std::string name(ArmyName(entry.army));
        if (!templates.Has(name)) continue;
        GameObject* tpl = templates.Build(world, name, registry, errors);
        if (!tpl) {
            ok = false;
            continue;
        }
        entry.GO = tpl;
    }
    return ok;
}

}  // namespace rf
