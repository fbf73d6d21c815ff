#pragma once
// A holder's layout file (data/ui/<Holder>.json): one element, the holder's root, with its tree.
// Loading checks the whole file and refuses it with one line naming the file and the element
// (`data/ui/Main_Gui.json: play_Btn.color: unknown palette name "blu"`): bad JSON, an unknown key,
// a missing name or kind, a name used twice, an unknown kind, anchor, palette, size or picture
// name, or a value of the wrong type or range.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "screens/layout/LayoutElement.h"

namespace rf {

class Theme;

class LayoutFile {
public:
    std::string label;  // the file's name in messages ("data/ui/Main_Gui.json")
    LayoutElement root;

    // `label` names the file in messages (the path when empty). nullopt with `error` on refusal.
    static std::optional<LayoutFile> Load(const std::filesystem::path& path, const Theme& theme, std::string& error,
                                          const std::string& label = "");
    static std::optional<LayoutFile> Parse(std::string_view text, const std::string& label, const Theme& theme,
                                           std::string& error);

    // Every text the file writes, newline separated (for the font atlas).
    std::string Literals() const;
};

}  // namespace rf
