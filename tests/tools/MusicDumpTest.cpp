// The dump's `music` value: the track last asked for, the tracks heard with their volumes (both
// halves of a cross-fade), the listener volume, and the main world's player for a world without
// one.
#include <gtest/gtest.h>

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "tools/sim/MusicDump.h"

using namespace rf;

TEST(MusicDump, ShowsLastTypeThePlayingTracksAndTheListener) {
    World main, battle;
    EXPECT_EQ(sim::MusicJson(battle, main), "null");
    GameObject& go = main.CreateObject("Audio_Manager");
    go.SetTag("Audio_Manager");
    auto& audio = go.AddComponent<Audio_Manager>();
    main.StepFrame(0.25f);
    EXPECT_EQ(sim::MusicJson(main, main),
              R"({"lastType": "MENU", "tracks": [{"track": "MENU", "volume": 0.6}], "listener": 1})");
    audio.SwitchBackgroundMusic(BackgroundMusic::FIGHT);
    audio.SetAudioListernerVolume(0.0f);
    main.StepFrame(0.25f);
    main.StepFrame(0.25f);
    EXPECT_EQ(sim::MusicJson(battle, main),
              R"({"lastType": "FIGHT", "tracks": [{"track": "MENU", "volume": 0.3}, {"track": "FIGHT", "volume": 0.3}], "listener": 0})");
}
