/*
 * Reads the boss shop's JSON table and checks it strictly before handing it out. LoadBossShop
 * reads the file and passes its text to ParseBossShop, which stops at the first error and returns
 * either the full list or an error with no bosses.
 */
#include "progress/BossShopFile.h"

#include "platform/JsonText.h"
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "army/JsonFields.h"
#include "core/Army.h"

namespace rf {

BossShopLoadResult ParseBossShop(std::string_view text, const std::string& source) {
    JsonFields f(source);
    nlohmann::json doc;
    BossShopLoadResult out;
    if (f.Parse(text, doc) && f.Only(doc, "", {"about", "bosses"})) {
        if (const nlohmann::json* list = f.List(doc, "", "bosses")) {
            std::set<std::string> seen;
            for (size_t i = 0; i < list->size() && f.ok(); ++i) {
                const std::string path = JsonFields::Index("bosses", i);
                const nlohmann::json& e = (*list)[i];
                PlayersSetUp b;
                if (!f.Only(e, path, {"columnName", "price", "status"}) || !f.Text(e, path, "columnName", b.columnName) ||
                    !f.Int(e, path, "price", b.price) || !f.Text(e, path, "status", b.status))
                    break;
                // The name must be an army identifier and also one of the bosses; an ordinary
                // troop is refused.
                const std::optional<Army> boss = ParseArmy(b.columnName);
                if (!boss || !IsBoss(*boss)) f.Fail(path + ".columnName", "unknown boss " + QuotedForMessage(b.columnName));
                else if (!seen.insert(b.columnName).second) f.Fail(path + ".columnName", "boss \"" + b.columnName + "\" is listed twice");
                else if (b.price <= 0) f.Fail(path + ".price", "the price must be above 0");
                else if (b.status != "locked" && b.status != "unlocked")
                    f.Fail(path + ".status", "expected \"locked\" or \"unlocked\", got \"" + b.status + "\"");
                // The position in the file becomes the index, so reordering entries changes the
                // paging.
                b.index = static_cast<int32_t>(i);
                // A bad entry is added too, but the loop then ends and the list is dropped below.
                out.bosses.push_back(b);
            }
            // Names are already known to be distinct bosses, so the count alone shows whether one
            // is missing.
            if (f.ok() && out.bosses.size() != kBossTroopCount)
                f.Fail("bosses", "expected the " + std::to_string(kBossTroopCount) + " bosses, got " + std::to_string(out.bosses.size()));
        }
    }
    // Returns an empty list with the error, never a partial table.
    if (!f.ok()) return {{}, f.error()};
    return out;
}

BossShopLoadResult LoadBossShop(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, file.string() + ": cannot read the file"};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseBossShop(ss.str(), file.string());
}

}  // namespace rf
