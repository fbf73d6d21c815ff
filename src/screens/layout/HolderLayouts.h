#pragma once
// Every holder's layout of the game, loaded and built into the main world at start: the theme
// (ui/theme.json) and one file per holder (ui/<Holder>.json) under the data folder. Loading stops
// at the first problem and keeps it as one line naming the file and the element; binders made
// with Binder() report into the same line, so the game can refuse to start (exit 1) with it.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screens/layout/HolderLayout.h"
#include "screens/layout/LayoutBinder.h"
#include "screens/layout/Theme.h"

namespace rf {

class World;

class HolderLayouts {
public:
    // Reads and builds the holders named, in draw order (see LayoutBuilder::SortingOrderOf).
    // Files are named in messages as "data/ui/<file>" for the game's own data folder, by their
    // path otherwise. False with error() on the first problem (nothing more is built then).
    bool Load(World& world, const std::filesystem::path& dataDir, std::span<const std::string_view> holders);
    // Reads and checks the files only (every *.json of ui/ but the theme, sorted by name).
    static bool CheckAll(const std::filesystem::path& dataDir, std::string& error);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const Theme& theme() const { return theme_; }

    // The built holder of that name, or null.
    HolderLayout* Find(std::string_view holder) const;
    const std::vector<std::unique_ptr<HolderLayout>>& holders() const { return holders_; }
    // A binder for a holder's fields; its problems land in error(). The holder must be loaded.
    LayoutBinder Binder(std::string_view holder);
    // Records a problem of the caller's (the first one wins).
    void Fail(const std::string& line) {
        if (error_.empty()) error_ = line;
    }
    // Every square element of every holder.
    std::vector<UiElement*> AspectRatioRects() const;
    // Every text the files write, newline separated (for the font atlas).
    std::string Literals() const;

    // The name a file under `dataDir` is given in messages.
    static std::string LabelFor(const std::filesystem::path& dataDir, const std::string& file);

private:
    Theme theme_;
    std::vector<std::unique_ptr<HolderLayout>> holders_;
    std::string error_;
    HolderLayout none_;  // what a binder of an unknown holder looks in
};

}  // namespace rf
