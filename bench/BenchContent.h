#pragma once
// The game's data, loaded once per benchmark program; a load error ends the program.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "army/GameContent.h"

namespace rf::bench {

inline GameContent& Content() {
    static std::unique_ptr<GameContent> content = [] {
        DataErrors errors;
        auto c = GameContent::Load(GameContent::DefaultDataDir(), errors);
        if (!c) {
            std::cerr << errors.Text() << "\n";
            std::exit(1);
        }
        return c;
    }();
    return *content;
}

}  // namespace rf::bench
