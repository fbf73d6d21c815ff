#pragma once
// The music and interface sound player (tagged "Audio_Manager"): the short sounds of the menus,
// of troop placement, of upgrades and of the boss shop, the player's sound and music settings,
// and the three background tracks (menu, fight, fight end), which are layers of one piece: a
// switch starts the new track at the old one's playback position and cross-fades between them.
//
// Every source is 2D and sits on a child object named after its field; the manager makes the
// children it is not given when it wakes. The music loops and ignores the listener volume, so the
// sound switch never mutes it. Fades run on real time, so a pause (time scale 0) never holds one
// halfway. The listener volume is set only by the stored sound setting (at start) and by
// SetAudioListernerVolume (the settings screen's sound switch).
//
// Every one-shot asked for is also recorded by name in `sounds`, oldest first, for whoever reports
// them (the scripted player's dumps); the reader empties it. Unread, it keeps between half and all
// of the newest kSoundRecordLimit.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BackgroundMusic.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"

namespace rf {

class Audio_Manager : public Behaviour<Audio_Manager> {
public:
    // ---- sources ---------------------------------------------------------------------------------
    Ref<AudioSource> MenuClick_Audio;       // a button click
    Ref<AudioSource> MenuBack_Audio;        // the back button
    Ref<AudioSource> AddTroop_Audio;        // a troop was placed
    Ref<AudioSource> RemoveTroop_Audio;     // a troop was removed
    Ref<AudioSource> FailAddTroop_Audio;    // a placement or removal was refused
    Ref<AudioSource> Reward_Audio;          // a reward
    Ref<AudioSource> UpgradeSucceed_Audio;  // a stat upgrade succeeded
    Ref<AudioSource> UpgradeFailed_Audio;   // a stat upgrade failed
    Ref<AudioSource> BossBuySucceed_Audio;  // a boss troop was bought
    Ref<AudioSource> BossBuyFailed_Audio;   // a boss purchase was refused
    Ref<AudioSource> BackGroundMusicMenu_Audio;
    Ref<AudioSource> BackGroundMusicFight_Audio;
    Ref<AudioSource> BackGroundMusicFightEnd_Audio;

    // ---- music -----------------------------------------------------------------------------------
    float backgroundMusicVolume = 0.6f;  // the music's volume while it is on
    float time = 1.0f;                   // seconds of a cross-fade
    BackgroundMusic lastType = BackgroundMusic::MENU;  // the track last asked for

    // Makes the sources it was not given.
    void Awake() override;
    // Applies the stored settings and starts the menu track.
    void Start() override;

    // ---- one-shots (each restarts its source) ----------------------------------------------------
    void MenuClick() { PlayOneShot(MenuClick_Audio, "MenuClick"); }
    void MenuBack() { PlayOneShot(MenuBack_Audio, "MenuBack"); }
    void AddTroop() { PlayOneShot(AddTroop_Audio, "AddTroop"); }
    void RemoveTroop() { PlayOneShot(RemoveTroop_Audio, "RemoveTroop"); }
    void FailAddTroop() { PlayOneShot(FailAddTroop_Audio, "FailAddTroop"); }
    void Reward() { PlayOneShot(Reward_Audio, "Reward"); }
    void UpgradeSucceed() { PlayOneShot(UpgradeSucceed_Audio, "UpgradeSucceed"); }
    void UpgradeFailed() { PlayOneShot(UpgradeFailed_Audio, "UpgradeFailed"); }
    void BossBuySucceed() { PlayOneShot(BossBuySucceed_Audio, "BossBuySucceed"); }
    void BossBuyFailed() { PlayOneShot(BossBuyFailed_Audio, "BossBuyFailed"); }
    std::vector<std::string> sounds;  // every one-shot asked for, by name, oldest first
    static constexpr std::size_t kSoundRecordLimit = 4096;

    // ---- settings --------------------------------------------------------------------------------
    // The listener volume over every sound but the music (1 sound on, 0 off).
    void SetAudioListernerVolume(float value);
    // The listener volume now.
    float ListenerVolume() const;
    // The volume of all three tracks (backgroundMusicVolume music on, 0 off). Fades still running
    // end here, and a track that was fading out stops, so switching the music off during a
    // cross-fade leaves nothing for the fade to raise again.
    void SetBackGroundMusicVolume(float value);

    // ---- tracks ----------------------------------------------------------------------------------
    // True when `type` is not the track last asked for.
    bool CanPlayBackgroundMusic(BackgroundMusic type) const { return type != lastType; }
    // Moves to another track, cross-fading over `time` seconds; with the stored music setting off
    // only lastType changes.
    void SwitchBackgroundMusic(BackgroundMusic type);
    // The source of a track.
    AudioSource* Track(BackgroundMusic type) const;

private:
    void PlayOneShot(const Ref<AudioSource>& source, const char* name);
    // Fades `from` out (then stops it) and `to` in from `from`'s playback position.
    void CrossFade(AudioSource* from, AudioSource* to);
    // Ends the fades of all three tracks where they are.
    void KillFades();
    bool MusicOn() const;

    Ref<AudioSource> fadingOut_;   // the track of the running fade-out
    uint32_t fadeOutTween_ = 0;    // that fade
};

}  // namespace rf
