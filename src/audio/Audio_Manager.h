#pragma once
// The music player, reduced to the background-music switching a battle needs today and the
// interface sounds of army placement. The tracks that have been switched to are kept in
// `switches`; the track playing is the last of them. The audio sources come with the music work.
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

    // ---- interface sounds ------------------------------------------------------------------------
    // Every interface sound asked for, by name ("AddTroop", …), oldest first; whoever plays them
    // (the window) or reports them takes them from here.
    std::vector<const char*> sounds;
    // A unit was placed.
    void AddTroop();
    // A unit was taken off the field.
    void RemoveTroop();
    // A placement or removal was refused.
    void FailAddTroop();
};

}  // namespace rf
