#pragma once
// The game's content read from the data folder: the troop roster (roster.json), the troop
// templates (troops/) and the battlefield designs (environments/). Loading reports every problem with file and field; the game does not start
// on bad data. Templates are built into a world as template objects and hooked to their roster
// entries; a type without a template keeps an empty pool.
#include <filesystem>
#include <memory>
#include <string>

#include "army/EnvironmentDesign.h"
#include "army/Roster.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/TemplateLibrary.h"

namespace rf {

class GameObject;
class WorkerPool;
class World;

// Every component type that troop templates may name.
void RegisterGameComponents(ComponentRegistry& registry);

class GameContent {
public:
    Roster roster;
    TemplateLibrary templates;
    ComponentRegistry registry;
    EnvironmentsContent environments;  // empty for a data folder without environments/
    // Worker threads every world of this program run may split per-unit work over (not owned;
    // null: each world works on its own thread). Results never depend on it.
    WorkerPool* workers = nullptr;

    // Reads `dataDir`/roster.json, `dataDir`/troops and `dataDir`/environments; null with the problems in `errors`.
    static std::unique_ptr<GameContent> Load(const std::filesystem::path& dataDir, DataErrors& errors);
    static std::filesystem::path DefaultDataDir();

    // Builds the template of every troop type that has one (named after the type's value name)
    // into `world` and sets the roster entries' GO. False with the problems in `errors`.
    bool BuildTroopTemplates(World& world, DataErrors& errors);
    bool HasTemplate(Army army) const;
    // Builds one template that is not a troop (a projectile, a grave cross) into `world`; null with
    // the problems in `errors` when there is no such template or it does not build.
    GameObject* BuildSceneTemplate(World& world, const std::string& name, DataErrors& errors);
};

}  // namespace rf
