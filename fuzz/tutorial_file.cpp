// The tutorial's content file as the tutorial scene reads it. An accepted file keeps its promises:
// a red army to fight, a unit allowance of 1-100, and a text for every panel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "tutorial/TutorialFile.h"

using namespace rf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto box = [](Army, float x, float z) { return Bounds{{x, 0.5f, z}, {0.4f, 0.5f, 0.4f}}; };
    const TutorialLoadResult r = ParseTutorial(text, "tutorial.json", box);
    if (!r.ok()) {
        fuzz::RequireOneLine(r.error);
        return 0;
    }
    const TutorialContent& c = r.content;
    fuzz::Require(!c.level.levelSetUp.ArmySetUp.empty(), "the red army has units");
    fuzz::Require(c.tutorialArmyNumber >= 1 && c.tutorialArmyNumber <= 100, "the allowance is 1-100");
    for (const std::string* t : {&c.texts.joystick, &c.texts.zoom, &c.texts.zoomDesktop, &c.texts.putArmy,
                                 &c.texts.startBattle, &c.texts.freeLook, &c.texts.completed})
        fuzz::Require(!t->empty(), "every panel has a text");
    return 0;
}
