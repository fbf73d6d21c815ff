#pragma once
// The tutorial's content, data/tutorial.json:
//   {"seed": N, "tutorialArmyNumber": N, "level": L,
//    "texts": {"joystick", "zoom", "zoomDesktop", "putArmy", "startBattle", "freeLook", "completed"}}
// where L is one campaign level as the levels file writes it (its red army is the tutorial's
// enemy; its budgets are not used), every field required and no others allowed. `zoomDesktop` is
// the zoom panel's text where a mouse wheel zooms. The seed is 0 or above, `tutorialArmyNumber`
// 1-100, and no text is empty. Problems are one line naming the file and the field:
// `tutorial.json: level.red[0].troop: unknown troop "Knigt"`.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "army/LevelValues.h"
#include "army/LevelsFile.h"

namespace rf {

struct TutorialTexts {
    std::string joystick, zoom, zoomDesktop, putArmy, startBattle, freeLook, completed;
};

struct TutorialContent {
    uint32_t seed = 1;
    int32_t tutorialArmyNumber = 5;
    LevelValues level;
    TutorialTexts texts;
};

struct TutorialLoadResult {
    TutorialContent content;
    std::string error;  // one line; empty on success
    bool ok() const { return error.empty(); }
};

TutorialLoadResult ParseTutorial(std::string_view text, const std::string& source, const RedBoxFn& box);
TutorialLoadResult LoadTutorial(const std::filesystem::path& file, const RedBoxFn& box);

}  // namespace rf
