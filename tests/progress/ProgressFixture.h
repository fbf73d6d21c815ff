#pragma once
// A temporary folder with a file-backed preference store, and a world that uses it, for the
// tests of stored progress. Reopen() reads the file again, as a restart would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace rf::test {

class StoreFolder {
public:
    StoreFolder() {
        dir_ = std::filesystem::temp_directory_path() /
               ("ragfield-progress-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~StoreFolder() { std::filesystem::remove_all(dir_); }
    std::filesystem::path File() const { return dir_ / "prefs.json"; }

private:
    std::filesystem::path dir_;
    static inline int counter_ = 0;
};

struct ProgressWorld {
    StoreFolder folder;
    Log storeLog{false};
    std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(folder.File(), &storeLog);
    std::unique_ptr<World> world = MakeWorld();

    std::unique_ptr<World> MakeWorld() {
        auto w = std::make_unique<World>(1);
        w->log().SetEchoToStderr(false);
        w->SetPreferences(store.get());
        return w;
    }
    // A new run: the store read back from its file and a fresh world.
    void Reopen() {
        world.reset();
        store = std::make_unique<PreferenceStore>(folder.File(), &storeLog);
        world = MakeWorld();
    }
};

}  // namespace rf::test
