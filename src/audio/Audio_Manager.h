#pragma once
// The music player, reduced to the background-music switching a battle needs today. The tracks
// that have been switched to are kept in `switches`; the track playing is the last of them. The
// audio sources come with the music work.
#include <string>
#include <vector>

#include "core/BackgroundMusic.h"
#include "platform/Component.h"

namespace rf {

class Audio_Manager : public Behaviour<Audio_Manager> {
public:
    std::vector<BackgroundMusic> switches;  // every switch, oldest first

    // Plays `music` as the background track.
    void SwitchBackgroundMusic(BackgroundMusic music);
    // True when `music` is not the track last switched to (so switching to it would change it).
    bool CanPlayBackgroundMusic(BackgroundMusic music) const;

    // ---- progress: one-shot interface sounds of the shop, upgrades and level authoring ----
    std::vector<std::string> sounds;  // every one-shot sound played, oldest first
    void AddTroop() { sounds.emplace_back("AddTroop"); }
    void RemoveTroop() { sounds.emplace_back("RemoveTroop"); }
    void FailAddTroop() { sounds.emplace_back("FailAddTroop"); }
    void UpgradeSucceed() { sounds.emplace_back("UpgradeSucceed"); }
    void UpgradeFailed() { sounds.emplace_back("UpgradeFailed"); }
    void BossBuySucceed() { sounds.emplace_back("BossBuySucceed"); }
    void BossBuyFailed() { sounds.emplace_back("BossBuyFailed"); }
};

}  // namespace rf
