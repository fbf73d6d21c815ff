#pragma once
// A world, a component registry filled by the given registration functions, and a template
// library, for tests that build templates from JSON text and read the problems reported.
#include <initializer_list>
#include <string>

#include "platform/World.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/TemplateLibrary.h"

namespace rf::test {

struct TemplateFixture {
    World world;
    ComponentRegistry registry;
    TemplateLibrary library;
    DataErrors errors;

    explicit TemplateFixture(std::initializer_list<void (*)(ComponentRegistry&)> registrations) {
        world.log().SetEchoToStderr(false);
        for (auto registration : registrations) registration(registry);
    }
    // Adds the template `name` from `text` and builds it; null with the problems in `errors`.
    GameObject* Build(const std::string& name, const std::string& text) {
        library.AddText(name, text, name + ".json", errors);
        return library.Build(world, name, registry, errors);
    }
};

}  // namespace rf::test
