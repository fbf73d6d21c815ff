#pragma once
// The boss shop's table, data/boss-shop.json:
//   {"about"?: text, "bosses": [{"columnName": "Spartan", "price": 3000, "status": "locked"}, ...]}
// in paging order. Each of the eight boss identifiers appears exactly once, prices are above 0,
// statuses are "locked" or "unlocked"; no other fields. Errors name the file, position and field.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "progress/PlayersSetUp.h"

namespace rf {

struct BossShopLoadResult {
    std::vector<PlayersSetUp> bosses;
    std::string error;  // one line; empty on success
    bool ok() const { return error.empty(); }
};

BossShopLoadResult ParseBossShop(std::string_view text, const std::string& source);
BossShopLoadResult LoadBossShop(const std::filesystem::path& file);

}  // namespace rf
