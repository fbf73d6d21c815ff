// The background piece as heard: three layers of one length that loop without a seam, and the
// music player's sources playing the synthesised clips through the mixer, with the sound switch
// muting everything but the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/audio/MusicLoop.h"
#include "platform/desktop/audio/AudioPlayback.h"
#include "platform/desktop/audio/ClipSynth.h"
#include "progress/Prefs_Settings.h"

namespace rf {
namespace {

const SynthSound kLayers[] = {SynthSound::MusicMenu, SynthSound::MusicFight, SynthSound::MusicFightEnd};

float Peak(const std::vector<float>& v, size_t from, size_t to) {
    float m = 0.0f;
    for (size_t i = from; i < to; ++i) m = std::max(m, std::fabs(v[i]));
    return m;
}

// How far sample i of a loop leaves the straight line through the two before it (the second
// difference): small wherever the sound flows on, large where it jumps.
float Bend(const std::vector<float>& v, size_t i) {
    const size_t n = v.size();
    return std::fabs(v[i % n] - 2.0f * v[(i + n - 1) % n] + v[(i + n - 2) % n]);
}

}  // namespace

// The three layers last the same whole number of bars at one tempo, at least a minute, and are
// different music over the same length.
TEST(Music, TheThreeLayersAreOneLengthOfWholeBarsAndAtLeastAMinute) {
    const int n = ClipSynth::MusicLengthSamples();
    const double barSamples = kAudioSampleRate * 60.0 * kMusicBeatsPerBar / kMusicBeatsPerMinute;
    EXPECT_GE(n, 60 * kAudioSampleRate);
    EXPECT_NEAR(n / barSamples, std::round(n / barSamples), 1e-9);
    EXPECT_EQ(static_cast<float>(n) / kAudioSampleRate, kMusicLoopSeconds);
    const std::vector<float>& menu = ClipSynth::Get(SynthSound::MusicMenu)->samples();
    for (SynthSound layer : kLayers) {
        const std::vector<float>& s = ClipSynth::Get(layer)->samples();
        SCOPED_TRACE(ClipSynth::Get(layer)->name());
        ASSERT_EQ(static_cast<int>(s.size()), n);
        // Sound in every bar, none of it clipped.
        for (int bar = 0; bar < kMusicBars; ++bar) {
            const auto from = static_cast<size_t>(bar * barSamples), to = static_cast<size_t>((bar + 1) * barSamples);
            EXPECT_GT(Peak(s, from, to), 0.1f) << "bar " << bar;
        }
        EXPECT_LE(Peak(s, 0, s.size()), 1.0f);
        if (layer == SynthSound::MusicMenu) continue;
        double diff = 0.0;
        for (size_t i = 0; i < s.size(); i += 97) diff += std::fabs(s[i] - menu[i]);
        EXPECT_GT(diff / (static_cast<double>(s.size()) / 97.0), 0.02);
    }
}

// The loop point joins as the inside of the piece does: the sound bends no more at the seam than
// it does while ringing into it (the last 90 ms hold no new note), so no note is cut off at the
// end and none starts from nowhere at the beginning.
TEST(Music, EachLayerLoopsWithoutASeam) {
    for (SynthSound layer : kLayers) {
        const std::vector<float>& s = ClipSynth::Get(layer)->samples();
        SCOPED_TRACE(ClipSynth::Get(layer)->name());
        const size_t n = s.size(), window = 4000;
        ASSERT_GT(Peak(s, n - window, n), 0.05f);  // the music rings on into the seam
        float inside = 0.0f;
        for (size_t i = n - window; i < n; ++i) inside = std::max(inside, Bend(s, i));
        EXPECT_LE(std::max(Bend(s, n), Bend(s, n + 1)), 1.5f * inside);
        // And the sound goes on at its level across it.
        EXPECT_GT(Peak(s, 0, 400), 0.3f * Peak(s, n - 400, n));
    }
}

// Every source of the music player finds its synthesised clip, and knows its length.
TEST(Music, EverySourceOfTheMusicPlayerHasItsSynthesisedClip) {
    World world;
    auto& audio = world.CreateObject("Audio_Manager").AddComponent<Audio_Manager>();
    const Transform& root = audio.transform();
    ASSERT_EQ(root.children().size(), 13u);
    for (const Transform* child : root.children()) {
        const AudioSource& s = *child->gameObject().GetComponent<AudioSource>();
        SCOPED_TRACE(s.clip.name);
        SampleClipPtr clip = ClipSynth::Find(s.clip.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(clip->name().find(s.clip.name), std::string::npos);
        EXPECT_NEAR(s.clip.length, clip->length(), 0.005f);
    }
}

// With the sound switched off a click is silent while the menu track plays on at 0.6; with it
// on, the click is heard over the music.
TEST(Music, TheSoundSwitchMutesTheClickButNotTheMusic) {
    // Both renders done, as they are long before the player's first click.
    const std::vector<float>& menu = ClipSynth::Get(SynthSound::MusicMenu)->samples();
    ClipSynth::Get(SynthSound::MenuClick);
    for (bool soundOn : {false, true}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        PreferenceStore store;
        Prefs_Settings::Settings_Creation(store, nullptr);
        Prefs_Settings::SaveSoundSetUp(store, soundOn);
        World world;
        world.SetPreferences(&store);
        AudioPlayback& playback = world.system<AudioPlayback>();
        auto& audio = world.CreateObject("Audio_Manager").AddComponent<Audio_Manager>();
        for (int i = 0; i < 10; ++i) world.StepFrame(1.0f / 60.0f);
        audio.MenuClick();
        playback.Sync();
        const AudioVoice* music = playback.VoiceOf(*audio.BackGroundMusicMenu_Audio);
        ASSERT_TRUE(music && music->isPlaying());
        const int at = music->positionSamples();
        std::vector<float> out(2 * 512);
        playback.mixer().Mix(out.data(), 512);
        float clickHeard = 0.0f;
        for (int i = 0; i < 512; ++i) {
            const float alone = 0.6f * menu[static_cast<size_t>(at + i)];
            clickHeard = std::max(clickHeard, std::fabs(out[2 * static_cast<size_t>(i)] - alone));
            EXPECT_FLOAT_EQ(out[2 * static_cast<size_t>(i)], out[2 * static_cast<size_t>(i) + 1]);
        }
        if (soundOn) EXPECT_GT(clickHeard, 0.1f);
        else EXPECT_LT(clickHeard, 1e-6f);
    }
}

// A track started before its clip finished rendering (the first frames of the game) is heard
// once the clip is ready, at the track's own playback position, not from the start.
TEST(Music, ATrackStartedWhileItsClipRendersJoinsAtItsPosition) {
    World world;
    AudioPlayback& playback = world.system<AudioPlayback>();  // starts the renders
    AudioSource& s = world.CreateObject("Music").AddComponent<AudioSource>();
    s.clip = {"MusicFight", kMusicLoopSeconds};
    s.loop = true;
    s.spatialBlend = 0.0f;
    s.Play();
    for (int i = 0; i < 30; ++i) world.StepFrame(1.0f / 60.0f);
    ClipSynth::Get(SynthSound::MusicFight);
    world.StepFrame(1.0f / 60.0f);
    const AudioVoice* v = playback.VoiceOf(s);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->clip, ClipSynth::Get(SynthSound::MusicFight));
    EXPECT_TRUE(v->isPlaying());
    EXPECT_NEAR(v->time(), s.time(), 1.0f / 30.0f);
    EXPECT_GT(v->time(), 0.4f);
}

// A layer joining another at its playback position starts with that layer's voice sample for
// sample, also when the mixer runs ahead of the sources (as a sound device's queue makes it).
TEST(Music, AJoiningLayerStartsWhereTheOtherLayersVoiceIs) {
    ClipSynth::Get(SynthSound::MusicMenu);
    World world;
    AudioPlayback& playback = world.system<AudioPlayback>();
    auto layer = [&](const char* clip) -> AudioSource& {
        AudioSource& s = world.CreateObject(clip).AddComponent<AudioSource>();
        s.clip = {clip, kMusicLoopSeconds};
        s.loop = true;
        s.spatialBlend = 0.0f;
        return s;
    };
    AudioSource& menu = layer("MusicMenu");
    AudioSource& fight = layer("MusicFight");
    menu.Play();
    for (int i = 0; i < 30; ++i) world.StepFrame(1.0f / 60.0f);
    playback.mixer().Advance(2000);  // 45 ms queued ahead of the sources
    fight.Play();
    fight.SetTime(menu.time());
    playback.Sync();
    const AudioVoice* a = playback.VoiceOf(menu);
    const AudioVoice* b = playback.VoiceOf(fight);
    ASSERT_TRUE(a && b && b->isPlaying());
    EXPECT_EQ(b->positionSamples(), a->positionSamples());
    for (int i = 0; i < 20; ++i) world.StepFrame(1.0f / 60.0f);
    EXPECT_EQ(b->positionSamples(), a->positionSamples());
}

}  // namespace rf
