/*
 * Reads the host settings from JSON into a HostConfig that starts with its defaults, so an absent
 * key keeps its default. LoadHostConfig only fetches the text and leaves the checking to
 * ParseHostConfig, which stops at the first bad key. Fields read before that key stay set in the
 * returned config, so callers must test ok() before using it.
 */
#include "tools/HostConfig.h"

#include <limits>

#include "platform/JsonText.h"
#include "platform/WholeFile.h"

namespace rf {

HostConfigLoad ParseHostConfig(std::string_view text, const std::string& source) {
    HostConfigLoad out;
    nlohmann::json doc;
    if (std::string error = ParseJsonText(text, doc); !error.empty()) {
        out.error = source + ": " + error;
        return out;
    }
    if (!doc.is_object()) {
        out.error = source + ": expected an object";
        return out;
    }
    for (auto item = doc.begin(); item != doc.end(); ++item) {
        const std::string key = item.key();
        const nlohmann::json& value = item.value();
        const std::string where = source + ": " + PrintableLine(key) + ": ";
        auto text = [&](std::string& field) {
            // The comma expression stores the message and then returns false, leaving the field
            // untouched.
            if (!value.is_string()) return out.error = where + "expected a text", false;
            field = value.get<std::string>();
            return true;
        };
        auto flag = [&](bool& field) {
            if (!value.is_boolean()) return out.error = where + "expected true or false", false;
            field = value.get<bool>();
            return true;
        };
        bool ok = true;
        if (key == "isTest") {
            ok = flag(out.config.isTest);
        } else if (key == "reward") {
            ok = flag(out.config.reward);
        } else if (key == "channel") {
            ok = text(out.config.channel);
        } else if (key == "ruanZhu") {
            ok = text(out.config.ruanZhu);
        } else if (key == "serviceEmail") {
            ok = text(out.config.serviceEmail);
        } else if (key == "age") {
            // The type test comes first because get<int64_t> throws on a text. A number written
            // 8.0 is refused too, as JSON keeps it as floating point. The range test makes the
            // later cast to int32_t lossless: 150 passes, 151 and -1 do not.
            if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 150) {
                out.error = where + "expected a whole number of years 0-150";
                ok = false;
            } else {
                out.config.age = static_cast<int32_t>(value.get<int64_t>());
            }
        } else {
            out.error = where + "unknown key (isTest, channel, age, reward, ruanZhu, serviceEmail)";
            ok = false;
        }
        if (!ok) return out;
    }
    return out;
}

HostConfigLoad LoadHostConfig(const std::filesystem::path& file) {
    std::string text;
    if (!ReadWholeFile(file.string(), text)) {
        // An unreadable file is an error, but the config returned with it still holds the
        // defaults.
        HostConfigLoad out;
        out.error = file.string() + ": cannot read the file";
        return out;
    }
    return ParseHostConfig(text, file.string());
}

}  // namespace rf
