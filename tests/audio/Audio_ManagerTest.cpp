// The music and interface sound player over the headless audio model: creation from the stored
// settings, the one-shots, the layer switches and their cross-fades on real time, and the music
// switch during a cross-fade.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicLoop.h"
#include "progress/Prefs_Settings.h"

using namespace rf;

namespace {

constexpr float kDt = 0.25f;  // exact in binary, so playback positions compare exactly
constexpr BackgroundMusic kMenu = BackgroundMusic::MENU, kFight = BackgroundMusic::FIGHT,
                          kFightEnd = BackgroundMusic::FIGHT_END;

// A world with the stored settings and the music player, started.
struct MusicRig {
    explicit MusicRig(bool soundOn = true, bool musicOn = true) {
        Prefs_Settings::Settings_Creation(store, nullptr);
        Prefs_Settings::SaveSoundSetUp(store, soundOn);
        Prefs_Settings::SaveMusicSetUp(store, musicOn);
        world.SetPreferences(&store);
        GameObject& go = world.CreateObject("Audio_Manager");
        go.SetTag("Audio_Manager");
        audio = &go.AddComponent<Audio_Manager>();
        world.StepFrame(kDt);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) world.StepFrame(kDt);
    }
    AudioSource& Track(BackgroundMusic t) const { return *audio->Track(t); }
    // The music switch as the settings screen makes it: stored, then the volume.
    void Music(bool on) {
        Prefs_Settings::SaveMusicSetUp(store, on);
        audio->SetBackGroundMusicVolume(on ? audio->backgroundMusicVolume : 0.0f);
    }
    std::vector<BackgroundMusic> Playing() const {
        std::vector<BackgroundMusic> out;
        for (BackgroundMusic t : {kMenu, kFight, kFightEnd})
            if (Track(t).isPlaying()) out.push_back(t);
        return out;
    }

    PreferenceStore store;
    World world;
    Audio_Manager* audio = nullptr;
};

}  // namespace

// The stored settings set the listener and music volumes at creation; the menu track plays either
// way (silently when music is off), and every one of the 13 sources is 2D on a child object.
TEST(Audio_Manager, CreationAppliesTheStoredSettingsAndStartsTheMenuTrack) {
    struct Case {
        bool sound, music;
        float listener, musicVolume;
    };
    for (const Case& c : {Case{true, true, 1.0f, 0.6f}, Case{false, true, 0.0f, 0.6f}, Case{true, false, 1.0f, 0.0f},
                          Case{false, false, 0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
        MusicRig rig(c.sound, c.music);
        EXPECT_FLOAT_EQ(rig.audio->ListenerVolume(), c.listener);
        EXPECT_EQ(rig.Playing(), std::vector<BackgroundMusic>{kMenu});
        EXPECT_EQ(rig.audio->lastType, kMenu);
        for (BackgroundMusic t : {kMenu, kFight, kFightEnd}) {
            const AudioSource& track = rig.Track(t);
            EXPECT_FLOAT_EQ(track.volume, c.musicVolume);
            EXPECT_TRUE(track.loop);
            EXPECT_TRUE(track.ignoreListenerVolume);
            EXPECT_FLOAT_EQ(track.clip.length, kMusicLoopSeconds);
        }
        const Transform& root = rig.audio->transform();
        ASSERT_EQ(root.children().size(), 13u);
        for (const Transform* child : root.children()) {
            const AudioSource* s = child->gameObject().GetComponent<AudioSource>();
            ASSERT_NE(s, nullptr) << child->gameObject().name();
            EXPECT_EQ(s->spatialBlend, 0.0f) << child->gameObject().name();
        }
    }
}

// Each one-shot restarts its own source (which answers to the listener volume) and is recorded
// by name for the dumps.
TEST(Audio_Manager, EachOneShotRestartsItsSourceAndIsRecorded) {
    MusicRig rig;
    const struct {
        void (Audio_Manager::*play)();
        Ref<AudioSource> Audio_Manager::*source;
        const char* name;
    } kShots[] = {
        {&Audio_Manager::MenuClick, &Audio_Manager::MenuClick_Audio, "MenuClick"},
        {&Audio_Manager::MenuBack, &Audio_Manager::MenuBack_Audio, "MenuBack"},
        {&Audio_Manager::AddTroop, &Audio_Manager::AddTroop_Audio, "AddTroop"},
        {&Audio_Manager::RemoveTroop, &Audio_Manager::RemoveTroop_Audio, "RemoveTroop"},
        {&Audio_Manager::FailAddTroop, &Audio_Manager::FailAddTroop_Audio, "FailAddTroop"},
        {&Audio_Manager::Reward, &Audio_Manager::Reward_Audio, "Reward"},
        {&Audio_Manager::UpgradeSucceed, &Audio_Manager::UpgradeSucceed_Audio, "UpgradeSucceed"},
        {&Audio_Manager::UpgradeFailed, &Audio_Manager::UpgradeFailed_Audio, "UpgradeFailed"},
        {&Audio_Manager::BossBuySucceed, &Audio_Manager::BossBuySucceed_Audio, "BossBuySucceed"},
        {&Audio_Manager::BossBuyFailed, &Audio_Manager::BossBuyFailed_Audio, "BossBuyFailed"},
    };
    std::vector<std::string> expected;
    for (const auto& shot : kShots) {
        SCOPED_TRACE(shot.name);
        AudioSource& source = *(rig.audio->*shot.source);
        EXPECT_FALSE(source.ignoreListenerVolume);
        (rig.audio->*shot.play)();
        rig.world.StepFrame(0.01f);
        (rig.audio->*shot.play)();  // again before it ended: from the start once more
        EXPECT_EQ(source.playCount(), 2u);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_FLOAT_EQ(source.time(), 0.0f);
        expected.insert(expected.end(), 2, shot.name);
    }
    EXPECT_EQ(rig.audio->sounds, expected);
    EXPECT_EQ(rig.Playing(), std::vector<BackgroundMusic>{kMenu});  // one-shots leave the music alone

    // A record nobody reads stays bounded and keeps the newest sounds.
    for (std::size_t i = 0; i < 3 * Audio_Manager::kSoundRecordLimit; ++i) rig.audio->AddTroop();
    rig.audio->Reward();
    EXPECT_LE(rig.audio->sounds.size(), Audio_Manager::kSoundRecordLimit);
    EXPECT_GE(rig.audio->sounds.size(), Audio_Manager::kSoundRecordLimit / 2);
    EXPECT_EQ(rig.audio->sounds.back(), "Reward");
}

// From the fight track at 42.0 s, FIGHT_END starts the fight-end track at 42.0 s, and the two
// fade linearly over `time` seconds: the fight track then stops, the layers still in step.
TEST(Audio_Manager, ACrossFadeStartsTheNewLayerAtTheOldOnesPositionAndFadesBoth) {
    MusicRig rig;
    rig.audio->SwitchBackgroundMusic(kFight);
    AudioSource& fight = rig.Track(kFight);
    AudioSource& fightEnd = rig.Track(kFightEnd);
    rig.Seconds(42.0f);
    ASSERT_EQ(fight.time(), 42.0f);
    EXPECT_EQ(rig.Playing(), std::vector<BackgroundMusic>{kFight});
    EXPECT_FLOAT_EQ(fight.volume, 0.6f);

    rig.audio->SwitchBackgroundMusic(kFightEnd);
    EXPECT_EQ(fightEnd.time(), 42.0f);
    EXPECT_EQ(fightEnd.volume, 0.0f);
    EXPECT_FLOAT_EQ(fight.volume, 0.6f);
    rig.Seconds(0.5f);
    EXPECT_NEAR(fight.volume, 0.3f, 1e-5f);
    EXPECT_NEAR(fightEnd.volume, 0.3f, 1e-5f);
    EXPECT_EQ(fightEnd.time(), fight.time());
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.Playing(), std::vector<BackgroundMusic>{kFightEnd});
    EXPECT_FLOAT_EQ(fightEnd.volume, 0.6f);
    EXPECT_EQ(fightEnd.time(), 43.0f);
    rig.Seconds(kMusicLoopSeconds - 43.0f + 2.0f);
    EXPECT_FLOAT_EQ(fightEnd.time(), 2.0f);  // the layer loops
}

// Which tracks play once every switch of a sequence has faded through, the switches 1.5 s apart
// or, in the last cases, 0.5 s apart: a switch in the middle of a cross-fade ends the running
// fades, so the track coming back is not stopped by its old fade-out.
TEST(Audio_Manager, EverySwitchEndsOnItsOwnTrack) {
    struct Case {
        std::vector<BackgroundMusic> switches;
        std::vector<BackgroundMusic> playing;
        float gap = 1.5f;
    };
    for (const Case& c : {Case{{kFight}, {kFight}}, Case{{kFight, kFightEnd}, {kFightEnd}}, Case{{kFight, kMenu}, {kMenu}},
                          Case{{kFight, kFightEnd, kMenu}, {kMenu}}, Case{{kFight, kFightEnd, kMenu, kFight}, {kFight}},
                          Case{{kFight, kMenu}, {kMenu}, 0.5f}, Case{{kFight, kFightEnd}, {kFightEnd}, 0.5f}}) {
        MusicRig rig;
        for (BackgroundMusic s : c.switches) {
            rig.audio->SwitchBackgroundMusic(s);
            rig.Seconds(c.gap);
        }
        rig.Seconds(1.0f);
        SCOPED_TRACE(testing::Message() << c.switches.size() << " switches " << c.gap << " s apart");
        EXPECT_EQ(rig.Playing(), c.playing);
        EXPECT_EQ(rig.audio->lastType, c.switches.back());
        EXPECT_FLOAT_EQ(rig.Track(c.playing[0]).volume, 0.6f);
    }
}

// A second FIGHT is ignored: no restart, the running fade goes on untouched.
TEST(Audio_Manager, ASecondFightChangesNothing) {
    MusicRig rig;
    EXPECT_FALSE(rig.audio->CanPlayBackgroundMusic(kMenu));
    EXPECT_TRUE(rig.audio->CanPlayBackgroundMusic(kFight));
    rig.audio->SwitchBackgroundMusic(kFight);
    rig.Seconds(0.5f);
    const AudioSource& menu = rig.Track(kMenu);
    const AudioSource& fight = rig.Track(kFight);
    const float menuVolume = menu.volume, fightVolume = fight.volume, fightTime = fight.time();
    EXPECT_FALSE(rig.audio->CanPlayBackgroundMusic(kFight));
    rig.audio->SwitchBackgroundMusic(kFight);
    EXPECT_EQ(fight.playCount(), 1u);
    EXPECT_EQ(fight.time(), fightTime);
    EXPECT_EQ(menu.volume, menuVolume);
    EXPECT_EQ(fight.volume, fightVolume);
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.Playing(), std::vector<BackgroundMusic>{kFight});
    EXPECT_FLOAT_EQ(fight.volume, 0.6f);
}

// With the music off, switches only move lastType; switching it on again restores the tracks that
// were playing to backgroundMusicVolume (not 1), and a MENU while neither battle track plays
// leaves the music as it is.
TEST(Audio_Manager, WithTheMusicOffSwitchesOnlyChangeLastType) {
    MusicRig rig(true, false);
    for (BackgroundMusic s : {kFight, kFightEnd}) {
        rig.audio->SwitchBackgroundMusic(s);
        rig.Seconds(1.5f);
        EXPECT_EQ(rig.audio->lastType, s);
        EXPECT_EQ(rig.Playing(), std::vector<BackgroundMusic>{kMenu});
        EXPECT_EQ(rig.Track(kMenu).volume, 0.0f);
    }
    rig.Music(true);
    EXPECT_FLOAT_EQ(rig.Track(kMenu).volume, 0.6f);
    rig.audio->SwitchBackgroundMusic(kMenu);
    rig.Seconds(1.5f);
    EXPECT_EQ(rig.audio->lastType, kMenu);
    EXPECT_EQ(rig.Playing(), std::vector<BackgroundMusic>{kMenu});
    EXPECT_EQ(rig.Track(kMenu).playCount(), 1u);
    EXPECT_FLOAT_EQ(rig.Track(kMenu).volume, 0.6f);
}

// Music switched off halfway through a cross-fade stays off: the fades end where they are, the
// track that was fading out stops, and nothing raises the other one; switched on again, only the
// new track is heard, at backgroundMusicVolume.
TEST(Audio_Manager, MusicSwitchedOffDuringACrossFadeStaysOff) {
    MusicRig rig;
    rig.audio->SwitchBackgroundMusic(kFight);
    rig.Seconds(0.5f);
    rig.Music(false);
    EXPECT_EQ(rig.Playing(), std::vector<BackgroundMusic>{kFight});
    rig.Seconds(2.0f);
    for (BackgroundMusic t : {kMenu, kFight, kFightEnd}) EXPECT_EQ(rig.Track(t).volume, 0.0f);
    rig.Music(true);
    rig.Seconds(1.0f);
    EXPECT_EQ(rig.Playing(), std::vector<BackgroundMusic>{kFight});
    EXPECT_FLOAT_EQ(rig.Track(kFight).volume, 0.6f);
}

// A pause (time scale 0) holds the game clock, not the music: a cross-fade started while paused
// ends after one real second.
TEST(Audio_Manager, FadesRunWhileTheGameIsPaused) {
    MusicRig rig;
    rig.world.clock().SetTimeScale(0.0f);
    const double gameTime = rig.world.clock().timeAsDouble();
    rig.audio->SwitchBackgroundMusic(kFight);
    rig.Seconds(1.0f);
    EXPECT_EQ(rig.world.clock().timeAsDouble(), gameTime);
    EXPECT_EQ(rig.Playing(), std::vector<BackgroundMusic>{kFight});
    EXPECT_FLOAT_EQ(rig.Track(kFight).volume, 0.6f);
}

// The listener volume is the main world's: a battle world following it takes every change, and
// the music player's own world answers to its sound setting only.
TEST(Audio_Manager, ABattleWorldFollowsTheMainWorldsListenerVolume) {
    MusicRig rig;
    World battle;
    auto& battleListener = battle.system<AudioListenerSettings>();
    battleListener.Follow(&rig.world.system<AudioListenerSettings>());
    rig.audio->SetAudioListernerVolume(0.0f);
    EXPECT_EQ(battleListener.volume(), 0.0f);
    EXPECT_EQ(rig.audio->ListenerVolume(), 0.0f);
    rig.audio->SetAudioListernerVolume(1.0f);
    EXPECT_EQ(battleListener.volume(), 1.0f);
    battleListener.Follow(nullptr);
    battleListener.SetVolume(0.5f);
    EXPECT_EQ(battleListener.volume(), 0.5f);
}
