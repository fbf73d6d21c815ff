#pragma once
// Builders of components from template data, by type name. Each subsystem registers the
// components it owns; a template names them under "components" ({"BotMovement": {...}}; a second
// component of one type on an object takes a suffix: "CapsuleCollider#2").
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/templates/FieldReader.h"

namespace rf {

class ComponentRegistry {
public:
    // Adds the component to `go` and reads its fields.
    using Builder = std::function<void(GameObject& go, FieldReader& fields)>;

    void Register(std::string typeName, Builder builder) { builders_[std::move(typeName)] = std::move(builder); }
    const Builder* Find(std::string_view typeName) const {
        auto it = builders_.find(typeName);
        return it == builders_.end() ? nullptr : &it->second;
    }
    // Shorthand for a component read by a member-free function `read(T&, FieldReader&)`.
    template <class T, class Read>
    void Add(std::string typeName, Read read) {
        Register(std::move(typeName), [read](GameObject& go, FieldReader& f) { read(go.AddComponent<T>(), f); });
    }

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

// The engine layer's own components: physics bodies and volumes, joints, animator, shapes.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace rf
