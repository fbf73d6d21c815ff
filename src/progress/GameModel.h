#pragma once
// The gem count ("Consumables"), read from the store once when the container registers the model
// and afterwards held here. Every set stores the value, flushes the store and announces the change,
// also when the value is unchanged. A negative stored count reads as 0.
#include <cstdint>

#include "platform/Architecture.h"

namespace rf {

class GameModel : public AbstractModel {
public:
    int32_t Consumables() const { return _consumables; }
    void SetConsumables(int32_t value);
    // Adds `gems` (≥ 0), saturating at the largest 32-bit count rather than wrapping.
    void AddConsumables(int32_t gems);
    // Spends `cost` if the count covers it (a cost equal to the count leaves 0); false otherwise,
    // with nothing changed.
    bool Spend(int32_t cost);

protected:
    void OnInit() override;

private:
    int32_t _consumables = 0;
};

}  // namespace rf
