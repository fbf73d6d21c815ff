// The battle sound limiter over the headless audio model: voices per kind, dropped sounds, release
// after the clip length in game seconds, rotation of the voices, and a unit's attack sounds.
#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioBattleManager.h"
#include "battle/BattleFixture.h"
#include "platform/audio/AudioSource.h"
#include "units/BotAudio.h"
#include "weapons/EffectsKit.h"
#include "units/SharedManagers.h"

using namespace rf;
using rf::test::AddSoundLimiter;
using rf::test::BattleFixture;

namespace {

constexpr float kDt = 0.1f;

// The emitters of a kind's voices, in voice-array order.
std::vector<AudioSource*> Sources(AudioBattleManager& m, AudioBattleType kind) {
    std::vector<AudioSource*> out;
    for (const Ref<Transform>& t : m.Voices(kind)) out.push_back(t->gameObject().GetComponent<AudioSource>());
    return out;
}

int Playing(const std::vector<AudioSource*>& sources) {
    int n = 0;
    for (const AudioSource* s : sources) n += s->isPlaying() ? 1 : 0;
    return n;
}

}  // namespace

// Four sword hits in one frame on three voices: three sounds, each where its hit was; the fourth
// is lost. Other kinds keep their own voices, and NOTHING has none.
TEST(SoundLimiter, TheFourthSoundOfThreeVoicesIsDroppedAndKindsDoNotShareVoices) {
    World world;
    AudioBattleManager& limiter = AddSoundLimiter(world, 3, 0.8f);
    const auto swords = Sources(limiter, AudioBattleType::SWORD);
    world.StepFrame(kDt);

    for (int i = 0; i < 4; ++i) limiter.PlayAudio_Sword(Vector3(static_cast<float>(i), 0.0f, 1.0f));
    EXPECT_EQ(Playing(swords), 3);
    EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::SWORD), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(swords[i]->playCount(), 1u);
        EXPECT_FLOAT_EQ(swords[i]->position().x, static_cast<float>(i));
        EXPECT_FLOAT_EQ(swords[i]->position().z, 1.0f);
    }

    limiter.PlayAudio_FireArrow(Vector3(5, 0, 0));
    EXPECT_EQ(Playing(Sources(limiter, AudioBattleType::ARROW)), 1);
    EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::ARROW), 2);

    limiter.PlayAudio(AudioBattleType::NOTHING, Vector3());
    EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::NOTHING), 0);
    int others = 0;
    for (int kind = 3; kind < kAudioBattleTypeCount; ++kind)
        others += Playing(Sources(limiter, static_cast<AudioBattleType>(kind)));
    EXPECT_EQ(others, 0);
}

// A voice whose clip lasts 0.8 s comes back 0.8 game seconds after it started, not earlier; a game
// pause holds the release although the sound itself ends on real time.
TEST(SoundLimiter, AVoiceIsFreeAgainAfterItsClipLengthInGameSeconds) {
    World world;
    AudioBattleManager& limiter = AddSoundLimiter(world, 1, 0.8f);
    AudioSource* voice = Sources(limiter, AudioBattleType::CANNON)[0];
    world.StepFrame(kDt);

    limiter.PlayAudio_FireCannon(Vector3(1, 0, 0));
    for (int i = 0; i < 7; ++i) world.StepFrame(kDt);
    limiter.PlayAudio_FireCannon(Vector3(2, 0, 0));  // 0.7 s: still busy
    EXPECT_EQ(voice->playCount(), 1u);
    EXPECT_FLOAT_EQ(voice->position().x, 1.0f);
    world.StepFrame(kDt);
    EXPECT_FALSE(voice->isPlaying());
    limiter.PlayAudio_FireCannon(Vector3(3, 0, 0));  // 0.8 s: free again
    EXPECT_EQ(voice->playCount(), 2u);
    EXPECT_FLOAT_EQ(voice->position().x, 3.0f);

    world.clock().SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) world.StepFrame(kDt);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::CANNON), 0);
    world.clock().SetTimeScale(1.0f);
    for (int i = 0; i < 8; ++i) world.StepFrame(kDt);
    EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::CANNON), 1);
}

// Sounds one after another, each after the last voice came back, go round all three voices: the
// voice freed longest ago is taken, not the first of the array.
TEST(SoundLimiter, VoicesAreUsedInRotationOldestFreedFirst) {
    World world;
    AudioBattleManager& limiter = AddSoundLimiter(world, 3, 0.2f);
    const auto voices = Sources(limiter, AudioBattleType::HWACHA);
    world.StepFrame(kDt);

    std::vector<int> taken;
    for (int shot = 0; shot < 5; ++shot) {
        std::vector<uint32_t> before;
        for (AudioSource* s : voices) before.push_back(s->playCount());
        limiter.PlayAudio_Hwacha(Vector3());
        for (int i = 0; i < 3; ++i)
            if (voices[i]->playCount() != before[i]) taken.push_back(i);
        for (int f = 0; f < 3; ++f) world.StepFrame(kDt);
    }
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 0, 1}));
}

// Making voices again replaces the class-wide queues; a voice still busy from the old ones is not
// put into the new ones when its clip ends.
TEST(SoundLimiter, RebuiltQueuesDoNotTakeBackVoicesOfTheOldOnes) {
    World world;
    AudioBattleManager& first = AddSoundLimiter(world, 1, 0.3f);
    world.StepFrame(kDt);
    first.PlayAudio_Giant(Vector3());
    AddSoundLimiter(world, 2, 0.3f);
    EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::GIANT), 2);
    for (int i = 0; i < 5; ++i) world.StepFrame(kDt);
    EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::GIANT), 2);
}

// A unit's sound 0 is its main kind and sound n its n-th further kind, played through the hub at
// the unit's position; NOTHING and numbers the unit does not have play nothing.
TEST(BotAudio, AttackSoundsPlayTheirKindAtTheUnitThroughTheHub) {
    struct Case {
        int id;
        AudioBattleType expected;  // NOTHING: no sound at all
    };
    const Case cases[] = {{0, AudioBattleType::MUSKET},  {1, AudioBattleType::NOTHING},
                          {2, AudioBattleType::EXPLOSION}, {3, AudioBattleType::NOTHING},
                          {-1, AudioBattleType::NOTHING}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BattleFixture f;
        AudioBattleManager& limiter = AddSoundLimiter(f.world, 2, 1.0f);
        BotInfo& unit = f.AddUnit("B", true, {-4, 0, 3}, {.beforeHub = [](GameObject& go) {
                                      BotAudio& a = go.AddComponent<BotAudio>();
                                      a.audioType = AudioBattleType::MUSKET;
                                      a.secondary_AudioTypes = {AudioBattleType::NOTHING, AudioBattleType::EXPLOSION};
                                  }});
        ASSERT_EQ(f.world.system<SharedManagers>().audioBattleManager.Get(), &limiter);
        AllReferencesManager* hub = unit.referencesManager.Get();
        ASSERT_NE(hub->botAudio.Get(), nullptr);
        EXPECT_EQ(hub->botAudio->referencesManager.Get(), hub);
        f.world.StepFrame(kDt);

        hub->PlayAttackAudio(c.id);
        for (int kind = 1; kind < kAudioBattleTypeCount; ++kind) {
            const auto k = static_cast<AudioBattleType>(kind);
            const int played = 2 - AudioBattleManager::FreeVoiceCount(k);
            EXPECT_EQ(played, k == c.expected ? 1 : 0) << "kind " << kind;
        }
        if (c.expected != AudioBattleType::NOTHING) {
            const Vector3 at = Sources(limiter, c.expected)[0]->position();
            EXPECT_FLOAT_EQ(at.x, -4.0f);
            EXPECT_FLOAT_EQ(at.z, 3.0f);
        }
    }
}
