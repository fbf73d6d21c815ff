/*
 * Keeps the count in memory; AddConsumables and Spend both go through SetConsumables, so each
 * change is announced and stored the same way.
 */
#include "progress/GameModel.h"

#include <limits>

#include "platform/PreferenceStore.h"
#include "progress/GameModelChangedEvent.h"
#include "progress/PrefsKeys.h"

namespace rf {

void GameModel::OnInit() {
    PreferenceStore* store = GetArchitecture().preferences();
    _consumables = store ? prefs::ReadCount(*store, "Consumables") : 0;
}

void GameModel::SetConsumables(int32_t value) {
    _consumables = value;
    // The member is already assigned, so a listener re-reading the model gets the new count, while
    // the store is written only afterwards.
    GetArchitecture().SendEvent(GameModelChangedEvent{});
    if (PreferenceStore* store = GetArchitecture().preferences()) prefs::WriteInt(*store, "Consumables", _consumables);
}

void GameModel::AddConsumables(int32_t gems) {
    if (gems < 0) gems = 0;
    // Widened before adding: 2147483647 + 1 becomes 2147483648 here and is clamped back, where 32
    // bits would overflow.
    const int64_t sum = int64_t(_consumables) + gems;
    SetConsumables(sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(sum));
}

bool GameModel::Spend(int32_t cost) {
    if (_consumables < cost) return false;
    SetConsumables(_consumables - cost);
    return true;
}

}  // namespace rf
