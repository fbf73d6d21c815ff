#pragma once
// Object templates described as data. A folder holds one JSON file per template; a template may
// extend another ("extends": "humanoid") and then says only what differs: its text is laid over the
// parent's as a merge patch (objects merge key by key, anything else replaces, null deletes).
// Templates marked "abstract": true are only parents. Building a template makes a tree of template
// objects (World::CreateTemplate) with their components; units are later copied from it.
//
// A template:
//   {"extends": "humanoid", "abstract": false, "root": OBJECT, ...other keys read by the game}
// An OBJECT:
//   {"tag": "Player", "layer": "Bot", "active": true, "position": [x, y, z], "rotation": [p, y, r],
//    "scale": [x, y, z], "components": {"Type": {...}, ...}, "children": {"Name": OBJECT, ...}}
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"

namespace rf {

class World;

// RFC 7386 merge patch of `patch` onto `target`, keeping key order (new keys go last).
void MergePatch(Json& target, const Json& patch);

class TemplateLibrary {
public:
    // Reads every *.json file of `folder` (not recursive into folders named with a leading '_').
    // Problems are collected; the templates that read cleanly are kept.
    bool LoadFolder(const std::filesystem::path& folder, DataErrors& errors);
    // Adds a template from text (tests and tools); `name` is its name, `source` names it in messages.
    bool AddText(const std::string& name, std::string_view text, const std::string& source, DataErrors& errors);

    bool Has(const std::string& name) const { return raw_.count(name) > 0; }
    // The file (or source label) a template was read from; empty for an unknown name.
    std::string Source(const std::string& name) const;
    std::vector<std::string> Names() const;
    // The template's data with every parent laid under it; null and a message if it cannot be
    // resolved (unknown parent, a cycle).
    const Json* Resolved(const std::string& name, DataErrors& errors);
    bool IsAbstract(const std::string& name, DataErrors& errors);

    // Builds the template's object tree as a template in `world`; null (and messages naming the
    // file and field path) when anything is wrong, in which case nothing is left in the world.
    GameObject* Build(World& world, const std::string& name, const ComponentRegistry& registry, DataErrors& errors);

private:
    struct Entry {
        Json data;
        std::string source;
    };
    std::map<std::string, Entry> raw_;
    std::map<std::string, Json> resolved_;
};

// Builds one OBJECT (see above) as a template named `name` under `parent`; used by Build.
GameObject* BuildTemplateObject(World& world, const std::string& name, const Json& object, Transform* parent,
                                const ComponentRegistry& registry, const std::string& path, DataErrors& errors,
                                ReferenceResolver& refs);

}  // namespace rf
