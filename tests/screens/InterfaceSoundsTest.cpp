// The window hears each interface sound the placement asked the music player for, once.
#include <gtest/gtest.h>

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "screens/InterfaceSounds.h"

using namespace rf;

TEST(InterfaceSounds, EachAskedSoundPlaysOnceAndTheRecordEmpties) {
    World world(1);
    world.RegisterScene("S", {});
    world.LoadScene("S");
    GameObject& go = world.CreateObject("Audio_Manager");
    go.SetTag("Audio_Manager");
    auto& audio = go.AddComponent<Audio_Manager>();
    InterfaceSounds sounds(world);
    // Finds a source by its clip name and returns its play count. 999 stands for a missing source
    // and matches no expectation, so even the check for 0 fails without one.
    const auto count = [&](const char* name) {
        for (const auto& c : world.Find("Interface Sounds")->components())
            if (auto* s = dynamic_cast<AudioSource*>(c.get()); s && s->clip.name == name) return s->playCount();
        return 999u;
    };
    // Asking only records the sound; Play() then plays what was recorded and empties the record.
    audio.AddTroop();
    audio.FailAddTroop();
    sounds.Play();
    EXPECT_EQ(count("AddTroop"), 1u);
    EXPECT_EQ(count("FailAddTroop"), 1u);
    EXPECT_EQ(count("RemoveTroop"), 0u);
    EXPECT_TRUE(audio.sounds.empty());
    // Nothing has been asked for since, so the count must stay at 1.
    sounds.Play();
    EXPECT_EQ(count("AddTroop"), 1u);
}
