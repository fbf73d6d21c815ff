#pragma once
// The troop portraits of the set-up screen, drawn once by a desktop drawer from the troop
// templates the game has built (each roster entry's template), on the raised panel colour, and the
// battlefield design swatches from the looks the game has loaded.
#include <string>
#include <utility>
#include <vector>

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "platform/GameObject.h"
#include "platform/desktop/render/TroopPortraits.h"
#include "platform/desktop/ui/UiDrawer.h"

namespace rf {

inline int RegisterTroopPortraits(Renderer& renderer, UiDrawer& drawer, const GameContent& content) {
    std::vector<std::pair<std::string, const GameObject*>> models;
    for (const ArmyInspector& entry : content.roster.Entries())
        if (const GameObject* go = entry.GO.Get()) models.emplace_back(ArmyName(entry.army), go);
    const Color panelRaised{0x2A / 255.0f, 0x34 / 255.0f, 0x44 / 255.0f, 1.0f};
    const int drawn = TroopPortraits::RegisterAll(renderer, drawer, models, panelRaised);
    // The design swatches follow the battlefield looks the game has loaded by now.
    drawer.RegisterDesignSwatches();
    return drawn;
}

}  // namespace rf
