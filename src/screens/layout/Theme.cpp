/*
 * Reads the theme's JSON into three maps keyed by name and answers lookups in them. Parse works in
 * stages, shape first, then the values of each section, then the names that must exist, and each
 * stage runs only while nothing has failed. A Theme is handed out only when all stages pass, so
 * code holding a loaded one can count on the required names being there.
 */
#include "screens/layout/Theme.h"

#include <cmath>

#include "army/JsonFields.h"
#include "platform/JsonText.h"
#include "platform/WholeFile.h"

namespace rf {

namespace {
// The names the layout builder and the layout check rely on.
constexpr const char* kPaletteNames[] = {"panel", "panelRaised", "border", "text", "textMuted", "primary",
                                         "danger", "success", "gold", "blueTeam", "redTeam"};
constexpr const char* kSizeNames[] = {"small", "body", "button", "title", "result"};
// These lists are minimums: a theme may define further names, and layout files can use them.
constexpr const char* kRadiusNames[] = {"panel", "button"};

// Value of one hex digit, so 'c' and 'C' both give 12, or -1 for another character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// The pointer refers into the palette map, so it is good only while this Theme lives and keeps the
// entry.
const Color* Theme::FindColor(std::string_view name) const {
    auto it = palette.find(name);
    return it == palette.end() ? nullptr : &it->second;
}

int Theme::SizeOf(std::string_view name) const {
    auto it = sizes.find(name);
    return it == sizes.end() ? 0 : it->second;
}

// 0 is also a value the loader accepts, so the result can't tell an unknown name from square
// corners.
float Theme::RadiusOf(std::string_view name) const {
    auto it = radii.find(name);
    return it == radii.end() ? 0.0f : it->second;
}

// An unknown name gives white, so the caller needs no null check.
Color Theme::ColorOf(std::string_view name) const {
    const Color* c = FindColor(name);
    return c ? *c : Color::White();
}

// "#FF8000" gives the bytes 255, 128, 0 and keeps the preset alpha of 255; "#FF800080" sets alpha
// to 128.
std::optional<Color> Theme::ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    // The accepted lengths leave 6 or 8 digits after the '#', so text[i + 1] stays in range and
    // `b` goes no further than 3.
    for (size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Theme> Theme::Load(const std::filesystem::path& path, std::string& error, const std::string& label) {
    const std::string name = label.empty() ? path.string() : label;
    std::string text;
    if (!ReadWholeFile(path.string(), text)) {
        error = name + ": cannot read the file";
        return std::nullopt;
    }
    return Parse(text, name, error);
}

std::optional<Theme> Theme::Parse(std::string_view text, const std::string& label, std::string& error) {
    JsonFields f(label);
    nlohmann::json doc;
    Theme theme;
    // The order matters: the key checks need a parsed document, and the section lookups below need
    // all three keys present.
    if (f.Parse(text, doc) && f.Only(doc, "", {"palette", "sizes", "radii"}) && f.Require(doc, "", {"palette", "sizes", "radii"})) {
        for (const char* section : {"palette", "sizes", "radii"})
            if (!doc[section].is_object()) f.Fail(section, "expected an object");
        // Tested again because the loop above may have failed, and it.key() throws when the
        // section is not an object.
        if (f.ok())
            for (auto it = doc["palette"].begin(); it != doc["palette"].end(); ++it) {
                const std::string path = std::string("palette.") + it.key();
                // A value that isn't a string and a string that isn't a colour both end up empty
                // and share one message.
                std::optional<Color> c = it->is_string() ? ParseColor(it->get<std::string>()) : std::nullopt;
                if (!c) {
                    f.Fail(path, "expected a colour #RRGGBB or #RRGGBBAA, got " + JsonValueForMessage(*it));
                    break;
                }
                theme.palette[it.key()] = *c;
            }
        if (f.ok())
            for (auto it = doc["sizes"].begin(); it != doc["sizes"].end(); ++it) {
                // A whole number written as 14.0 is refused, since JSON numbers with a fraction
                // part are not stored as integers.
                if (!it->is_number_integer() || it->get<int64_t>() < 6 || it->get<int64_t>() > 200) {
                    f.Fail(std::string("sizes.") + it.key(), "expected a whole number of units from 6 to 200, got " + JsonValueForMessage(*it));
                    break;
                }
                theme.sizes[it.key()] = it->get<int>();
            }
        if (f.ok())
            for (auto it = doc["radii"].begin(); it != doc["radii"].end(); ++it) {
                if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0 || it->get<double>() > 100.0) {
                    f.Fail(std::string("radii.") + it.key(), "expected a number of units from 0 to 100, got " + JsonValueForMessage(*it));
                    break;
                }
                theme.radii[it.key()] = it->get<float>();
            }
        // Names are checked in list order, and the f.ok() test stops at the first one missing.
        for (const char* n : kPaletteNames)
            if (f.ok() && !theme.palette.contains(n)) f.Fail(std::string("palette.") + n, "missing field");
        for (const char* n : kSizeNames)
            if (f.ok() && !theme.sizes.contains(n)) f.Fail(std::string("sizes.") + n, "missing field");
        for (const char* n : kRadiusNames)
            if (f.ok() && !theme.radii.contains(n)) f.Fail(std::string("radii.") + n, "missing field");
    }
    if (!f.ok()) {
        error = f.error();
        return std::nullopt;
    }
    return theme;
}

}  // namespace rf
