// The mixer and the playback of the platform's sound sources, pulled sample by sample without a
// sound device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/desktop/audio/AudioMixer.h"
#include "platform/desktop/audio/AudioPlayback.h"
#include "platform/desktop/audio/ClipSynth.h"

namespace rf {
namespace {

// With a flat clip the mixed value is simply this value times the gain, whatever position is
// playing.
SampleClipPtr Constant(float value, int samples) {
    return std::make_shared<SampleClip>("dc", std::vector<float>(static_cast<size_t>(samples), value));
}

// Clip whose sample i is i / n: a mixed value tells which position played.
SampleClipPtr Ramp(int samples) {
    std::vector<float> v(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) v[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(samples);
    return std::make_shared<SampleClip>("ramp", std::move(v));
}

// The voice is returned unstarted so that a test can set it up before Play. Tests keep the
// reference across later AddVoice calls, so the mixer must not move its existing voices.
AudioVoice& AddVoice(AudioMixer& mixer, SampleClipPtr clip) {
    AudioVoice& v = mixer.AddVoice();
    v.clip = std::move(clip);
    return v;
}

// The output is interleaved stereo: frame i has its left value at 2 * i and its right one at 2 * i
// + 1. Each call is one block for the mixer and moves the playing voices on by that many samples.
std::vector<float> Pull(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, VolumesMultiplyAndMusicCanIgnoreTheListenerVolume) {
    struct Case {
        float volume, listener;
        bool ignore;
        float expected;
    };
    // The clip's 0.5 is multiplied by both volumes: 0.5 * 0.8 * 0.5 = 0.2. With the ignore flag
    // the listener's factor drops out, leaving 0.5 * 0.8 = 0.4 even at listener volume 0.
    const Case cases[] = {
        {1.0f, 1.0f, false, 0.5f}, {0.5f, 1.0f, false, 0.25f}, {1.0f, 0.0f, false, 0.0f},
        {0.8f, 0.5f, false, 0.2f}, {0.8f, 0.0f, true, 0.4f},   {0.8f, 0.5f, true, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.listener << " " << c.ignore);
        AudioMixer mixer;
        AudioVoice& v = AddVoice(mixer, Constant(0.5f, 1000));
        v.volume = c.volume;
        v.ignoreListenerVolume = c.ignore;
        mixer.SetListenerVolume(c.listener);
        // The volumes are set before Play, so the first block has no older gain to glide from: the
        // first left value and the last right one must both be at the final level.
        v.Play();
        std::vector<float> out = Pull(mixer, 100);
        EXPECT_FLOAT_EQ(out[0], c.expected);
        EXPECT_FLOAT_EQ(out[199], c.expected);
    }
}

TEST(AudioMixerTest, VoicesAddUpAndAVolumeChangeGlidesOverOneBlock) {
    AudioMixer mixer;
    AudioVoice& a = AddVoice(mixer, Constant(0.25f, 1000));
    AddVoice(mixer, Constant(-0.5f, 1000)).Play();
    a.Play();
    // 0.25 - 0.5 = -0.25. This block also settles the gain of the first voice at 1, which the
    // glide below starts from.
    EXPECT_FLOAT_EQ(Pull(mixer, 10)[5], -0.25f);
    a.volume = 0.0f;
    std::vector<float> glide = Pull(mixer, 10);
    EXPECT_GT(glide[0], -0.5f);  // still partly the old gain
    // Index 18 is the left value of the tenth and last frame; by then the first voice is at gain 0
    // and only -0.5 is left.
    EXPECT_FLOAT_EQ(glide[18], -0.5f);
}

TEST(AudioMixerTest, PauseKeepsThePositionAndStopRewinds) {
    AudioMixer mixer;
    AudioVoice& v = AddVoice(mixer, Ramp(10000));
    v.Play();
    Pull(mixer, 1000);
    EXPECT_EQ(v.positionSamples(), 1000);
    v.Pause();
    // A paused voice counts as not playing, so isPaused is what tells it from a stopped one.
    EXPECT_FALSE(v.isPlaying());
    EXPECT_TRUE(v.isPaused());
    EXPECT_EQ(Pull(mixer, 500)[0], 0.0f);
    EXPECT_EQ(v.positionSamples(), 1000);
    v.UnPause();
    std::vector<float> resumed = Pull(mixer, 200);
    EXPECT_FLOAT_EQ(resumed[0], 1000.0f / 10000.0f);  // it goes on with the sample after the pause
    EXPECT_EQ(v.positionSamples(), 1200);
    v.Stop();
    EXPECT_EQ(v.positionSamples(), 0);
    v.UnPause();  // only a paused voice resumes
    EXPECT_FALSE(v.isPlaying());
}

TEST(AudioMixerTest, PlayStartsWhereTheVoiceStandsAndRestartsAPlayingOne) {
    AudioMixer mixer;
    AudioVoice& v = AddVoice(mixer, Ramp(10000));
    v.SetPositionSamples(4410);
    v.Play();
    // Play on a voice that is not playing keeps the position set before: sample 4410 of 10000
    // holds 0.441.
    EXPECT_FLOAT_EQ(Pull(mixer, 10)[0], 0.441f);
    v.Play();  // already playing: from the beginning
    EXPECT_EQ(v.positionSamples(), 0);
    EXPECT_EQ(Pull(mixer, 10)[0], 0.0f);
    v.SetPositionSamples(50000);  // clamped into the clip
    EXPECT_EQ(v.positionSamples(), 9999);
}

TEST(AudioMixerTest, AClipEndsOnItsLastSampleUnlessItLoops) {
    AudioMixer mixer;
    AudioVoice& once = AddVoice(mixer, Constant(1.0f, 300));
    AudioVoice& looped = AddVoice(mixer, Constant(1.0f, 300));
    looped.loop = true;
    once.Play();
    looped.Play();
    // Pulls 100 frames more than the clips hold, so the end falls inside the block. The looping
    // voice wraps there and finishes at 400 - 300 = 100.
    std::vector<float> out = Pull(mixer, 400);
    // The sum of 2.0 also shows that Mix does not limit its output to 1.
    EXPECT_FLOAT_EQ(out[2 * 299], 2.0f);  // both still sound on sample 299
    EXPECT_FLOAT_EQ(out[2 * 300], 1.0f);  // only the loop on sample 300
    EXPECT_FALSE(once.isPlaying());
    // A voice that ran out is rewound, not left at the end, so the next Play starts from the
    // beginning.
    EXPECT_EQ(once.positionSamples(), 0);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_EQ(looped.positionSamples(), 100);
}

TEST(AudioMixerTest, DistanceAndDirectionShapeA3dVoice) {
    struct Case {
        AudioRolloffMode mode;
        Vector3 position;
        float left, right;
    };
    // The listener stands at the origin with +x to its right.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, {0, 0, 1}, 1.0f, 1.0f},   // inside minDistance, ahead
        {AudioRolloffMode::Logarithmic, {0, 0, 4}, 0.5f, 0.5f},   // twice minDistance
        {AudioRolloffMode::Logarithmic, {0, 0, 40}, 0.1f, 0.1f},  // beyond maxDistance: no further fall
        {AudioRolloffMode::Linear, {0, 0, 11}, 0.5f, 0.5f},       // half way from min to max
        {AudioRolloffMode::Logarithmic, {4, 0, 0}, 0.0f, 0.5f},   // to the right
        {AudioRolloffMode::Logarithmic, {-2, 0, 0}, 1.0f, 0.0f},  // to the left
    };
    // With minDistance 2 and maxDistance 20, the logarithmic gain is min / distance: 2 / 4 = 0.5,
    // held at 2 / 20 = 0.1 from 20 on. The linear one is (20 - 11) / (20 - 2) = 0.5. A source
    // straight ahead reaches both channels at full gain; one straight to the side leaves the far
    // channel at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << " " << c.position.z);
        AudioMixer mixer;
        mixer.SetListener({}, Vector3::Right());
        AudioVoice& v = AddVoice(mixer, Constant(1.0f, 1000));
        v.position = c.position;
        v.spatialBlend = 1.0f;
        v.minDistance = 2.0f;
        v.maxDistance = 20.0f;
        v.rolloffMode = c.mode;
        v.Play();
        std::vector<float> out = Pull(mixer, 10);
        EXPECT_NEAR(out[0], c.left, 1e-5f);
        EXPECT_NEAR(out[1], c.right, 1e-5f);
    }
}

TEST(AudioMixerTest, MusicLayersStayInStepThroughLoopsAndPauses) {
    AudioMixer mixer;
    const int n = ClipSynth::MusicLengthSamples();
    SampleClipPtr menu = ClipSynth::Get(SynthSound::MusicMenu), fight = ClipSynth::Get(SynthSound::MusicFight),
                  end = ClipSynth::Get(SynthSound::MusicFightEnd);
    // Equal lengths are what keeps the layers together: a switch copies only the position, so
    // tracks of different lengths would drift apart at the first loop.
    ASSERT_EQ(menu->sampleCount(), n);
    ASSERT_EQ(fight->sampleCount(), n);
    ASSERT_EQ(end->sampleCount(), n);
    AudioVoice& a = AddVoice(mixer, menu);
    AudioVoice& b = AddVoice(mixer, fight);
    a.loop = b.loop = true;
    a.Play();
    Pull(mixer, 12345);
    // The layer switch: the new track starts where the old one is.
    b.SetPositionSamples(a.positionSamples());
    // The voice has not played yet, so Play keeps the copied position; on a playing voice it would
    // start again from 0.
    b.Play();
    for (int block : {4000, n - 1000, 777}) {  // the middle block wraps both loops
        Pull(mixer, block);
        ASSERT_EQ(a.positionSamples(), b.positionSamples());
    }
    a.Pause();
    b.Pause();
    Pull(mixer, 3000);
    a.UnPause();
    b.UnPause();
    // Advance moves the voices on without an output buffer and must count samples as Mix does.
    mixer.Advance(999);
    EXPECT_EQ(a.positionSamples(), b.positionSamples());
    // Adds up the blocks pulled while playing, wrapped at the loop length; the 3000 frames pulled
    // during the pause do not count.
    EXPECT_EQ(a.positionSamples(), (12345 + 4000 + n - 1000 + 777 + 999) % n);
}

TEST(AudioMixerTest, SynthesisedClipsHaveSoundAreMadeOnceAndAreFoundByName) {
    // Relies on the enum running without gaps from 0 to MusicFightEnd; a sound placed after that
    // one would go unchecked.
    for (int k = 0; k <= static_cast<int>(SynthSound::MusicFightEnd); ++k) {
        auto sound = static_cast<SynthSound>(k);
        SampleClipPtr clip = ClipSynth::Get(sound);
        SCOPED_TRACE(clip->name());
        // Compares the pointers, not the samples: repeated calls and the lookup by name must share
        // one clip.
        EXPECT_EQ(clip, ClipSynth::Get(sound));
        EXPECT_EQ(clip, ClipSynth::Find(clip->name()));
        EXPECT_GT(clip->length(), 0.05f);
        float peak = 0.0f;
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
    }
    // The lookup accepts other spellings: lower case, separators and extra words. This name must
    // find the longer MusicFightEnd and not stop at MusicFight.
    EXPECT_EQ(ClipSynth::Find("music_fight_end"), ClipSynth::Get(SynthSound::MusicFightEnd));
    EXPECT_EQ(ClipSynth::Find("sword_hit"), ClipSynth::Get(SynthSound::Sword));
    EXPECT_EQ(ClipSynth::Find("Fire-Explosion big"), ClipSynth::Get(SynthSound::FireExplosion));
    EXPECT_EQ(ClipSynth::Find("no such sound"), nullptr);
    EXPECT_EQ(ClipSynth::Find(""), nullptr);
}

// The platform's sources as the game plays them, heard through the playback's voices.
class AudioPlaybackTest : public ::testing::Test {
protected:
    AudioSource& AddSource(const char* clip, Vector3 position = {}) {
        GameObject& go = world.CreateObject("Source");
        go.transform().SetPosition(position);
        AudioSource& s = go.AddComponent<AudioSource>();
        s.clip.name = clip;
        // The source holds just a name and a length, while the samples are looked up by that name.
        // An unknown name finds no clip, so the length falls back to one second.
        s.clip.length = ClipSynth::Find(clip) ? ClipSynth::Find(clip)->length() : 1.0f;
        // Blend 0 takes distance and direction out of the sound; the test about hearing from a
        // place sets it back to 1.
        s.spatialBlend = 0.0f;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.StepFrame(1.0f / 60.0f);
    }
    World world;
    // Must stay declared after world, since members are initialised in that order. Fetching the
    // system here also means it is there before the first source or frame.
    AudioPlayback& playback = world.system<AudioPlayback>();
};

TEST_F(AudioPlaybackTest, AVoiceFollowsItsSourceThroughPlayPauseAndStop) {
    AudioSource& s = AddSource("MusicMenu");
    s.loop = true;
    s.volume = 0.3f;
    Frames(1);
    // One frame is enough to give a source its voice, even if it has never played.
    ASSERT_NE(playback.VoiceOf(s), nullptr);
    EXPECT_FALSE(playback.VoiceOf(s)->isPlaying());
    s.Play();
    Frames(30);
    // The pointer is used to the end of the test, so a source has to keep the same voice through
    // pause, stop and restart.
    const AudioVoice* v = playback.VoiceOf(s);
    EXPECT_TRUE(v->isPlaying());
    EXPECT_EQ(v->clip, ClipSynth::Get(SynthSound::MusicMenu));
    EXPECT_FLOAT_EQ(v->volume, 0.3f);
    EXPECT_NEAR(v->time(), s.time(), 1.0f / 60.0f);
    s.Pause();
    Frames(10);
    EXPECT_TRUE(v->isPaused());
    const int held = v->positionSamples();
    Frames(10);
    EXPECT_EQ(v->positionSamples(), held);
    s.UnPause();
    Frames(5);
    EXPECT_TRUE(v->isPlaying());
    EXPECT_NEAR(v->time(), s.time(), 1.0f / 60.0f);
    // A restart between two frames still restarts the voice (which runs a frame ahead of the
    // source: it has mixed the frame about to be heard).
    ASSERT_GT(v->time(), 0.5f);
    s.Stop();
    s.Play();
    Frames(1);
    // One frame of the source plus the one the voice is ahead make 2/60 s; a voice that missed the
    // restart would be past 0.5 s.
    EXPECT_NEAR(v->time(), 2.0f / 60.0f, 1e-4f);
    s.Stop();
    Frames(1);
    EXPECT_FALSE(v->isPlaying());
}

TEST_F(AudioPlaybackTest, ListenerVolumeIgnoreFlagRollOffAndSetTimeReachTheVoice) {
    AudioSource& music = AddSource("MusicFight");
    music.loop = true;
    music.ignoreListenerVolume = true;
    AudioSource& sword = AddSource("Sword");
    // Source and mixer each have their own roll-off enum, and the playback has to translate
    // between them. The sword is never played: settings reach the voice of a silent source too.
    sword.rolloffMode = AudioRolloff::Linear;
    world.system<AudioListenerSettings>().SetVolume(0.25f);
    music.Play();
    Frames(10);
    const AudioVoice* mv = playback.VoiceOf(music);
    const AudioVoice* sv = playback.VoiceOf(sword);
    ASSERT_TRUE(mv && sv);
    EXPECT_TRUE(mv->ignoreListenerVolume);
    EXPECT_FALSE(sv->ignoreListenerVolume);
    EXPECT_EQ(sv->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(playback.mixer().listenerVolume(), 0.25f);
    // A second layer started at the first one's position plays in step with it.
    AudioSource& layer = AddSource("MusicFight");
    layer.loop = true;
    layer.Play();
    // The seek comes after Play but before the next frame, so the voice must pick up both at once.
    // Without it the layer would trail by about ten frames, far more than the one frame allowed
    // below.
    layer.SetTime(music.time());
    Frames(3);
    EXPECT_NEAR(playback.VoiceOf(layer)->time(), mv->time(), 1.0f / 60.0f);
}

TEST_F(AudioPlaybackTest, SwitchedOffAndDestroyedSourcesFallSilent) {
    AudioSource& a = AddSource("Sword");
    AudioSource& b = AddSource("Cannon");
    a.Play();
    b.Play();
    Frames(1);
    EXPECT_EQ(playback.mixer().voiceCount(), 2);
    a.gameObject().SetActive(false);
    world.Destroy(b.gameObject());
    Frames(1);
    // A switched-off source keeps its voice, which only stops; a destroyed one loses it, so the
    // count falls from 2 to 1.
    EXPECT_FALSE(playback.VoiceOf(a)->isPlaying());
    EXPECT_EQ(playback.mixer().voiceCount(), 1);
}

TEST_F(AudioPlaybackTest, ASourceIsHeardFromWhereItStandsAgainstTheMainCamera) {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    // The camera keeps its default pose at the origin, where its right is +x, so the source at x =
    // 8 is exactly to the side.
    cam.AddComponent<Camera>();
    AudioSource& s = AddSource("Explosion", {8, 0, 0});
    s.spatialBlend = 1.0f;
    s.minDistance = 2.0f;
    s.Play();
    Frames(1);
    std::vector<float> out(200);
    playback.mixer().Mix(out.data(), 100);
    float left = 0, right = 0;
    for (int i = 0; i < 100; ++i) {
        // Adds magnitudes, because the positive and negative halves of a waveform would otherwise
        // cancel out and could hide a sound.
        left += std::fabs(out[2 * i]);
        right += std::fabs(out[2 * i + 1]);
    }
    EXPECT_EQ(left, 0.0f);  // straight to the camera's right
    EXPECT_GT(right, 0.0f);
}

}  // namespace
}  // namespace rf
