/*
 * Keeps the parsed templates by name, flattens their inheritance and builds object trees from the
 * result. Texts enter through AddText, directly or from LoadFolder, and stay unmerged in raw_.
 * Resolved follows the "extends" links on demand and caches the merged data in resolved_, so
 * parents may be added after their children as long as they are there before the first use. Build
 * turns the merged "root" into objects, resolves the references between them and destroys the tree
 * again if a problem was recorded.
 */
#include "platform/templates/TemplateLibrary.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/JsonText.h"
#include "platform/World.h"
#include "platform/physics/LayerMask.h"

namespace rf {

void MergePatch(Json& target, const Json& patch) {
    if (!patch.is_object()) {
        target = patch;
        return;
    }
    // A patch object replaces a scalar or list, starting from an empty object.
    if (!target.is_object()) target = Json::object();
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value().is_null()) {
            target.erase(it.key());
        } else {
            // The index creates a null for a new key, which the recursion then fills. Recursing
            // instead of assigning also drops nulls inside new objects: patching {} with {"a":
            // {"b": null, "c": 1}} gives {"a": {"c": 1}}.
            MergePatch(target[it.key()], it.value());
        }
    }
}

bool TemplateLibrary::AddText(const std::string& name, std::string_view text, const std::string& source, DataErrors& errors) {
    Json doc;
    // An empty string from ParseJsonText means success.
    if (const std::string problem = ParseJsonText(text, doc); !problem.empty()) {
        errors.Add(source + ": " + problem);
        return false;
    }
    if (!doc.is_object()) {
        errors.Add(source + ": expected a JSON object at the top");
        return false;
    }
    // The first template with a name wins and is not replaced, so merged data cached from it stays
    // valid.
    if (raw_.count(name)) {
        errors.Add(source + ": a template named \"" + name + "\" exists already (" + raw_[name].source + ")");
        return false;
    }
    raw_[name] = {std::move(doc), source};
    resolved_.erase(name);
    return true;
}

bool TemplateLibrary::LoadFolder(const std::filesystem::path& folder, DataErrors& errors) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.Add(folder.string() + ": no such folder");
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); it != std::filesystem::recursive_directory_iterator(); ++it) {
        // rfind with position 0 can match only at the start, so this tests for a leading
        // underscore. Only folders are left out this way; a file whose name starts with one is
        // still read.
        if (it->is_directory() && it->path().filename().string().rfind('_', 0) == 0) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    // The order also decides which of two files with the same name is kept.
    std::sort(files.begin(), files.end());  // a stable order whatever the file system says
    bool ok = true;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        // A file that could not be opened has its fail bit set without the end-of-file bit. The
        // loop goes on so that the remaining files are still loaded and checked.
        if (!in && !in.eof()) {
            errors.Add(f.string() + ": cannot read the file");
            ok = false;
            continue;
        }
        // The name is the file name without folder or extension, so a/knight.json and
        // b/knight.json collide. With &= the call runs even after an earlier failure.
        ok &= AddText(f.stem().string(), ss.str(), f.string(), errors);
    }
    return ok;
}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    // raw_ is a sorted map, so the names come out in order; abstract templates are included.
    for (const auto& [n, e] : raw_) names.push_back(n);
    return names;
}

const Json* TemplateLibrary::Resolved(const std::string& name, DataErrors& errors) {
    // Map entries do not move when others are added, so the returned pointer stays usable.
    // Failures are not cached and are tried again on the next call.
    if (auto it = resolved_.find(name); it != resolved_.end()) return &it->second;
    // Walk up the chain of parents, then lay them over each other from the top down.
    std::vector<const Entry*> chain;
    std::set<std::string> seen;
    std::string at = name;
    for (;;) {
        auto it = raw_.find(at);
        if (it == raw_.end()) {
            // Names the template holding the bad link, or the requested name when that one is
            // itself unknown.
            errors.Add((chain.empty() ? name : chain.back()->source) + ": extends: no template named \"" + at + "\"");
            return nullptr;
        }
        // Stops an endless walk. If a extends b and b extends a, the third step meets a again and
        // fails.
        if (!seen.insert(at).second) {
            errors.Add(raw_[name].source + ": extends: the chain of parents loops back to \"" + at + "\"");
            return nullptr;
        }
        chain.push_back(&it->second);
        const Json& data = it->second.data;
        auto ext = data.find("extends");
        if (ext == data.end()) break;
        if (!ext->is_string()) {
            errors.Add(it->second.source + ": extends: expected a template name");
            return nullptr;
        }
        at = ext->get<std::string>();
    }
    Json merged = Json::object();
    // The chain runs from the template to its furthest ancestor, so it is walked backwards. For
    // knight extending humanoid, humanoid is laid down first and knight's values win.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // A copy, because raw_ must keep "extends" and "abstract" for other templates that walk
        // through this entry.
        Json layer = (*it)->data;
        layer.erase("extends");
        layer.erase("abstract");  // abstractness is not inherited
        MergePatch(merged, layer);
    }
    const Json& own = chain.front()->data;
    if (auto a = own.find("abstract"); a != own.end()) merged["abstract"] = *a;
    return &(resolved_[name] = std::move(merged));
}

// False also covers a template that cannot be resolved, which adds a message, and an "abstract"
// value that is not a boolean.
bool TemplateLibrary::IsAbstract(const std::string& name, DataErrors& errors) {
    const Json* r = Resolved(name, errors);
    if (!r) return false;
    auto a = r->find("abstract");
    return a != r->end() && a->is_boolean() && a->get<bool>();
}

// Creates the object before reading its data and carries on after problems, so the result can be
// incomplete. The caller has to look at `errors` and dispose of the tree.
GameObject* BuildTemplateObject(World& world, const std::string& name, const Json& object, Transform* parent,
                                const ComponentRegistry& registry, const std::string& path, DataErrors& errors,
                                ReferenceResolver& refs) {
    GameObject& go = world.CreateTemplate(name, parent);
    FieldReader f(object, path, errors, &refs);
    std::string tag;
    if (f.String("tag", tag)) go.SetTag(tag);
    // Read raw because two types are accepted: a number or a name. A negative result from
    // NameToLayer counts as an unknown name.
    if (const Json* layer = f.Get("layer")) {
        if (layer->is_number_integer() && layer->get<int>() >= 0 && layer->get<int>() < 32) {
            go.SetLayer(layer->get<int>());
        } else if (layer->is_string() && LayerMask::NameToLayer(layer->get<std::string>()) >= 0) {
            go.SetLayer(LayerMask::NameToLayer(layer->get<std::string>()));
        } else {
            f.Fail("layer", "expected a layer name or a number 0-31, got " + layer->dump());
        }
    }
    bool active = true;
    if (f.Bool("active", active)) go.SetActive(active);
    Vector3 v;
    Quaternion q;
    if (f.Vec3("position", v)) go.transform().SetLocalPosition(v);
    if (f.Euler("rotation", q)) go.transform().SetLocalRotation(q);
    if (f.Vec3("scale", v)) go.transform().SetLocalScale(v);

    if (const Json* comps = f.Get("components")) {
        if (!comps->is_object()) {
            f.Fail("components", "expected an object of components by type name");
        } else {
            for (auto it = comps->begin(); it != comps->end(); ++it) {
                std::string key = it.key();
                // Keys in a JSON object are meant to be unique, so a suffix allows several
                // components of one type: "BoxCollider#2" gives the type "BoxCollider". Without a
                // '#' the whole key is the type. The path keeps the full key.
                std::string type = key.substr(0, key.find('#'));
                std::string cpath = f.Child("components") + "." + key;
                if (it.value().is_null()) continue;  // removed by a child template
                const ComponentRegistry::Builder* b = registry.Find(type);
                if (!b) {
                    errors.Add(cpath + ": unknown component type \"" + type + "\"");
                    continue;
                }
                // Lives for one turn of the loop, so the fields its builder did not read are
                // reported before the next component starts.
                FieldReader cf(it.value(), cpath, errors, &refs);
                (*b)(go, cf);
            }
        }
    }
    if (const Json* kids = f.Get("children")) {
        if (!kids->is_object()) {
            f.Fail("children", "expected an object of child objects by name");
        } else {
            for (auto it = kids->begin(); it != kids->end(); ++it) {
                if (it.value().is_null()) continue;
                // Paths grow with the depth: a child Hips of the root reports its problems under
                // root.children.Hips.
                BuildTemplateObject(world, it.key(), it.value(), &go.transform(), registry,
                                    f.Child("children") + "." + it.key(), errors, refs);
            }
        }
    }
    return &go;
}

std::string TemplateLibrary::Source(const std::string& name) const {
    auto it = raw_.find(name);
    return it == raw_.end() ? std::string() : it->second.source;
}

GameObject* TemplateLibrary::Build(World& world, const std::string& name, const ComponentRegistry& registry, DataErrors& errors) {
    // Collected apart from the caller's list, so that earlier problems in it do not make this
    // build fail.
    DataErrors local;
    const Json* data = Resolved(name, local);
    if (!data) {
        // Passed on without the source prefix added further down, since the messages from Resolved
        // already name the template or its source.
        for (auto& l : local.lines) errors.Add(l);
        return nullptr;
    }
    const std::string& source = raw_[name].source;
    GameObject* root = nullptr;
    auto it = data->find("root");
    if (it == data->end()) {
        local.Add("root: missing field");
    } else {
        ReferenceResolver refs;
        root = BuildTemplateObject(world, name, *it, nullptr, registry, "root", local, refs);
        // Must wait for the whole tree, since a component may refer to an object that is built
        // after it. The queued callbacks point into these components, so this also has to come
        // before any Destroy.
        refs.Resolve(*root, local);
    }
    if (!local.empty()) {
        for (auto& l : local.lines) errors.Add(source + ": " + l);
        // Destroying the root discards the partly built tree, so the caller gets a complete
        // template or null.
        if (root) world.Destroy(*root);
        return nullptr;
    }
    return root;
}

}  // namespace rf
