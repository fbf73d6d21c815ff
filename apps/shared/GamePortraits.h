#pragma once
// The troop portraits of the set-up screen, drawn once by a desktop drawer from the troop
// templates the game has built (each roster entry's template), on the raised panel colour.
#include <string>
#include <utility>
#include <vector>

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "platform/GameObject.h"
#include "platform/desktop/render/TroopPortraits.h"

namespace rf {

inline int RegisterTroopPortraits(Renderer& renderer, UiDrawer& drawer, const GameContent& content) {
    std::vector<std::pair<std::string, const GameObject*>> models;
    for (const ArmyInspector& entry : content.roster.Entries())
        if (const GameObject* go = entry.GO.Get()) models.emplace_back(ArmyName(entry.army), go);
    const Color panelRaised{0x2A / 255.0f, 0x34 / 255.0f, 0x44 / 255.0f, 1.0f};
    return TroopPortraits::RegisterAll(renderer, drawer, models, panelRaised);
}

}  // namespace rf
