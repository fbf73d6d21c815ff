// One troop template file as the game loads it: read, laid over the shipped base templates it may
// extend, and built into a world with every component type the game knows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "army/GameContent.h"
#include "battle/PhysicsLayers.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/templates/TemplateLibrary.h"

using namespace rf;

namespace {

struct Shipped {
    TemplateLibrary bases;
    ComponentRegistry registry;
    Shipped() {
        RegisterGameComponents(registry);
        World scratch(0);
        SetUpPhysicsLayers(scratch.system<PhysicsWorld>());
        DataErrors errors;
        bases.LoadFolder(GameContent::DefaultDataDir() / "troops" / "base", errors);
        fuzz::Require(errors.empty(), "the shipped base templates load");
    }
};

void RequireLines(const DataErrors& errors) {
    for (const std::string& line : errors.lines) fuzz::RequireOneLine(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Shipped shipped;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TemplateLibrary library = shipped.bases;
    DataErrors errors;
    if (!library.AddText("Fuzzed", text, "troops/Fuzzed.json", errors)) {
        fuzz::Require(!errors.empty(), "a refused template says why");
        RequireLines(errors);
        return 0;
    }
    if (!library.IsAbstract("Fuzzed", errors) && library.Resolved("Fuzzed", errors)) {
        World world(0);
        library.Build(world, "Fuzzed", shipped.registry, errors);
    }
    RequireLines(errors);
    return 0;
}
