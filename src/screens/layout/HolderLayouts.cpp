/*
 * Loads the theme, reads and checks the layout files against it, and only then builds them into
 * the world. Load, Fail and the binders handed out all write to the same error string, and ok()
 * merely asks whether it is empty. A non-empty string is never overwritten by Fail, so later
 * problems do not hide the first.
 */
#include "screens/layout/HolderLayouts.h"

#include <algorithm>
#include <system_error>

#include "army/GameContent.h"
#include "platform/JsonText.h"
#include "screens/layout/LayoutBuilder.h"

namespace rf {

namespace fs = std::filesystem;

std::string HolderLayouts::LabelFor(const fs::path& dataDir, const std::string& file) {
    std::error_code ec;
    // The error_code form does not throw when a folder cannot be compared; it returns false, and
    // the label is then the file's path.
    if (fs::equivalent(dataDir, GameContent::DefaultDataDir(), ec)) return "data/ui/" + file;
    return (dataDir / "ui" / file).string();
}

bool HolderLayouts::Load(World& world, const fs::path& dataDir, std::span<const std::string_view> holders) {
    std::string err;
    // The theme comes first because each layout file is loaded against it.
    std::optional<Theme> theme = Theme::Load(dataDir / "ui" / "theme.json", err, LabelFor(dataDir, "theme.json"));
    if (!theme) {
        Fail(err);
        return false;
    }
    theme_ = std::move(*theme);
    // Every file is checked before anything is built, so a refused file leaves the world alone.
    std::vector<LayoutFile> files;
    for (std::string_view holder : holders) {
        const std::string file = std::string(holder) + ".json";
        std::optional<LayoutFile> layout = LayoutFile::Load(dataDir / "ui" / file, theme_, err, LabelFor(dataDir, file));
        if (!layout) {
            Fail(err);
            return false;
        }
        // Find compares holders by their root's name, so a file whose root is named otherwise
        // would be built but not found under its holder's name.
        if (layout->root.name != holder) {
            Fail(layout->label + ": name: the root must be named " + QuotedForMessage(holder) + ", not " + QuotedForMessage(layout->root.name));
            return false;
        }
        files.push_back(std::move(*layout));
    }
    for (LayoutFile& file : files) {
        // Read in a statement of its own: inside the Build call, the file could be moved from
        // before its name is read, since the order of arguments is unspecified.
        const int order = LayoutBuilder::SortingOrderOf(file.root.name);
        holders_.push_back(LayoutBuilder::Build(world, std::move(file), theme_, order));
    }
    // Uses the shared string, so a problem recorded before this load also makes it return false.
    return ok();
}

bool HolderLayouts::CheckAll(const fs::path& dataDir, std::string& error) {
    std::optional<Theme> theme = Theme::Load(dataDir / "ui" / "theme.json", error, LabelFor(dataDir, "theme.json"));
    if (!theme) return false;
    std::vector<fs::path> paths;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir / "ui", ec))
        if (entry.path().extension() == ".json" && entry.path().filename() != "theme.json") paths.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the same file be reported first on
    // each run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        const std::string file = p.filename().string();
        std::optional<LayoutFile> layout = LayoutFile::Load(p, *theme, error, LabelFor(dataDir, file));
        if (!layout) return false;
        if (layout->root.name != p.stem().string()) {
            error = layout->label + ": name: the root must be named " + QuotedForMessage(p.stem().string()) + ", not " + QuotedForMessage(layout->root.name);
            return false;
        }
    }
    return true;
}

HolderLayout* HolderLayouts::Find(std::string_view holder) const {
    for (const auto& h : holders_)
        if (h->name() == holder) return h.get();
    return nullptr;
}

LayoutBinder HolderLayouts::Binder(std::string_view holder) {
    // The binder keeps a pointer to error_ and a reference to the layout, so it must not outlive
    // this object.
    if (HolderLayout* h = Find(holder)) return LayoutBinder(*h, &error_);
    Fail(std::string(holder) + ": no layout loaded for this holder");
    // Callers get a usable binder even here: lookups in the empty none_ leave fields null, and
    // their messages are dropped because the line above has already filled error_.
    return LayoutBinder(none_, &error_);
}

std::vector<UiElement*> HolderLayouts::AspectRatioRects() const {
    std::vector<UiElement*> all;
    for (const auto& h : holders_) all.insert(all.end(), h->AspectRatioRects.begin(), h->AspectRatioRects.end());
    return all;
}

std::string HolderLayouts::Literals() const {
    std::string all;
    for (const auto& h : holders_) all += h->file.Literals();
    return all;
}

}  // namespace rf
