#pragma once
// The music player, reduced to the background-music switching a battle needs today and the
// one-shot interface sounds (placement, shop, upgrades, level authoring). The tracks that have
// been switched to are kept in `switches`; the track playing is the last of them. The audio
// sources come with the music work.
#include <string>
#include <vector>

#include "core/BackgroundMusic.h"
#include "platform/Component.h"

namespace rf {

class Audio_Manager : public Behaviour<Audio_Manager> {
public:
    std::vector<BackgroundMusic> switches;  // every switch, oldest first

    // ---- settings --------------------------------------------------------------------------------
    float backgroundMusicVolume = 0.6f;  // the music's volume while it is on
    // The volume of the music (backgroundMusicVolume on, 0 off) and the listener volume over every
    // other sound (1 on, 0 off), as the settings screen's switches set them.
    void SetBackGroundMusicVolume(float value) { musicVolume_ = value; }
    void SetAudioListernerVolume(float value) { listenerVolume_ = value; }
    float ListenerVolume() const { return listenerVolume_; }

    // Plays `music` as the background track.
    void SwitchBackgroundMusic(BackgroundMusic music);
    // True when `music` is not the track last switched to (so switching to it would change it).
    bool CanPlayBackgroundMusic(BackgroundMusic music) const;

    // ---- interface sounds ------------------------------------------------------------------------
    // Every one-shot interface sound asked for, by name ("AddTroop", …), oldest first; whoever
    // plays them (the window) or reports them takes them from here.
    std::vector<std::string> sounds;
    void AddTroop() { sounds.emplace_back("AddTroop"); }         // a unit was placed
    void RemoveTroop() { sounds.emplace_back("RemoveTroop"); }   // a unit was taken off the field
    void FailAddTroop() { sounds.emplace_back("FailAddTroop"); } // a placement or removal was refused
    void UpgradeSucceed() { sounds.emplace_back("UpgradeSucceed"); }
    void UpgradeFailed() { sounds.emplace_back("UpgradeFailed"); }
    void BossBuySucceed() { sounds.emplace_back("BossBuySucceed"); }
    void BossBuyFailed() { sounds.emplace_back("BossBuyFailed"); }
    void MenuClick() { sounds.emplace_back("MenuClick"); }
    void MenuBack() { sounds.emplace_back("MenuBack"); }
    void Reward() { sounds.emplace_back("Reward"); }

private:
    float musicVolume_ = 0.6f;
    float listenerVolume_ = 1.0f;
};

}  // namespace rf
