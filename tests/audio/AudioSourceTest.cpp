// The headless audio source: what plays, for how long, and what holds or ends it.
#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/audio/AudioSource.h"

using namespace rf;

namespace {

constexpr float kDt = 0.25f;  // exact in binary

AudioSource& Source(World& world, float length, bool loop = false) {
    AudioSource& s = world.CreateObject("Voice").AddComponent<AudioSource>();
    s.clip = {"clip", length};
    s.loop = loop;
    return s;
}

}  // namespace

// A clip plays its length in real time (a game pause does not hold it), Pause holds it where it is
// and UnPause goes on from there; Play restarts it from the beginning.
TEST(AudioSource, AClipPlaysItsLengthOnRealTimeAndPauseHoldsIt) {
    World world;
    world.StepFrame(kDt);
    AudioSource& s = Source(world, 1.0f);
    s.Play();
    world.clock().SetTimeScale(0.0f);
    world.StepFrame(kDt);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.25f);

    s.Pause();
    world.StepFrame(kDt);
    world.StepFrame(kDt);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    s.UnPause();
    world.StepFrame(kDt);
    world.StepFrame(kDt);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.75f);
    world.StepFrame(kDt);
    EXPECT_FALSE(s.isPlaying());  // played to its end
    EXPECT_FLOAT_EQ(s.time(), 0.0f);

    s.Play();
    world.StepFrame(kDt);
    EXPECT_EQ(s.playCount(), 2u);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    s.UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(s.isPlaying());
}

// A looping clip plays on past its length; a source switched off stops and cannot be started;
// a copy of a playing source starts stopped; playOnAwake starts the clip when switched on.
TEST(AudioSource, LoopsSwitchingOffCopiesAndPlayOnAwake) {
    World world;
    AudioSource& looped = Source(world, 0.5f, true);
    looped.Play();
    for (int i = 0; i < 5; ++i) world.StepFrame(kDt);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_FLOAT_EQ(looped.time(), 0.25f);

    GameObject& copy = world.Instantiate(looped.gameObject());
    EXPECT_FALSE(copy.GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(copy.GetComponent<AudioSource>()->playCount(), 0u);

    looped.gameObject().SetActive(false);
    looped.gameObject().SetActive(true);
    EXPECT_FALSE(looped.isPlaying());
    looped.SetEnabled(false);
    looped.Play();
    looped.SetEnabled(true);
    EXPECT_FALSE(looped.isPlaying());

    AudioSource& onAwake = Source(world, 1.0f);
    onAwake.playOnAwake = true;
    onAwake.gameObject().SetActive(false);
    EXPECT_FALSE(onAwake.isPlaying());
    onAwake.gameObject().SetActive(true);
    EXPECT_TRUE(onAwake.isPlaying());
}
