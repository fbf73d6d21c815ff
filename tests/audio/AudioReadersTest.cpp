/*
 * Builds small JSON templates and checks what the audio readers make of them. One test takes valid
 * text through to working components: a limiter is built, instantiated and asked for its voices,
 * then a unit's sound kinds are read straight from its template. The other feeds in faulty text
 * and checks that the build fails and that the shared error list names the path of each bad field.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TemplateFixture.h"
#include "audio/AudioBattleManager.h"
#include "audio/readers/AudioReaders.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/templates/TemplateLibrary.h"
#include "units/BotAudio.h"

using namespace rf;

namespace {

// The templates below mix AudioSource with AudioBattleManager and BotAudio, so both sets of
// components are registered before anything is built.
struct Library : test::TemplateFixture {
    Library() : TemplateFixture({RegisterPlatformComponents, RegisterAudioComponents}) {}
};

// Returns the body of one child object; the caller supplies its key. The clip name is pasted in
// unescaped, so it must hold no quotes or backslashes, and a length of 0.8 is written as 0.800000.
std::string Voice(const std::string& clip, float length) {
    return R"({"components": {"AudioSource": {"clip": {"name": ")" + clip + R"(", "length": )" + std::to_string(length) +
           R"(}, "volume": 0.5, "spatialBlend": 1, "minDistance": 2, "maxDistance": 40}}})";
}

}  // namespace

// A limiter template with its voices as children: the copy makes its free queues when it wakes.
TEST(AudioReaders, TheLimiterItsVoicesAndAUnitsSoundsReadFromTemplates) {
    Library lib;
    GameObject* limiter = lib.Build("Limiter", R"({"root": {"components": {"AudioBattleManager": {
            "audio_Sword": ["Sword0", "Sword1"], "audio_FireExplosion": ["Boom"]}},
        "children": {"Sword0": )" + Voice("sword", 0.8f) + R"(, "Sword1": )" + Voice("sword", 0.8f) +
                                                        R"(, "Boom": )" + Voice("boom", 2.0f) + "}}}");
    ASSERT_NE(limiter, nullptr) << lib.errors.Text();
    GameObject& copy = lib.world.Instantiate(*limiter);
    auto* m = copy.GetComponent<AudioBattleManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::SWORD), 2);
    EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::FIRE_EXPLOSION), 1);
    EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::ARROW), 0);
    // The list names children by key, in order, so index 1 is Sword1. Comparing with the copy's
    // own child shows that the reference moved from the template to the copy.
    EXPECT_EQ(m->Voices(AudioBattleType::SWORD)[1].Get(), copy.transform().Find("Sword1"));
    const AudioInfo* boom = AudioBattleManager::NextFreeVoice(AudioBattleType::FIRE_EXPLOSION);
    ASSERT_NE(boom, nullptr);
    EXPECT_FLOAT_EQ(boom->length, 2.0f);
    const AudioSource* source = boom->audioSource.Get();
    EXPECT_EQ(source->clip.name, "boom");
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FLOAT_EQ(source->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 40.0f);

    GameObject* unit = lib.Build("Unit", R"({"root": {"components": {"BotAudio": {
            "audioType": "SWORD", "secondary_AudioTypes": ["NOTHING", "FIRE_BALL"]}}}})");
    ASSERT_NE(unit, nullptr) << lib.errors.Text();
    const auto* audio = unit->GetComponent<BotAudio>();
    // Index 0 is audioType and the secondary list follows, shifted by one: KindOf(2) is its entry
    // 1, FIRE_BALL. A NOTHING entry keeps its place.
    EXPECT_EQ(audio->KindOf(0), AudioBattleType::SWORD);
    EXPECT_EQ(audio->KindOf(1), AudioBattleType::NOTHING);
    EXPECT_EQ(audio->KindOf(2), AudioBattleType::FIRE_BALL);
}

TEST(AudioReaders, BadFieldsAreReportedWithTheirPaths) {
    Library lib;
    // Mute exists but carries no AudioSource, so its name resolves and the component lookup fails.
    GameObject* tmpl = lib.Build("Broken", R"({"root": {
        "components": {"AudioBattleManager": {"audio_Sword": ["Mute"], "audio_Hwacha": "Mute"},
                       "BotAudio": {"audioType": "LASER", "secondary_AudioTypes": ["SWORD", "BANG"]}},
        "children": {"Mute": {},
                     "Bad": {"components": {"AudioSource": {"clip": {"name": "x"}, "volume": 1.5,
                                                             "minDistance": 10, "maxDistance": 5}}}}}})");
    EXPECT_EQ(tmpl, nullptr);
    const std::string text = lib.errors.Text();
    // Reading goes on after a fault, so one build yields all seven messages. Each is matched as a
    // substring, which leaves the rest of the list of allowed names unchecked.
    for (const char* line : {
             "root.components.AudioBattleManager.audio_Sword[0]: object \"Mute\" has no component of the needed kind",
             "root.components.AudioBattleManager.audio_Hwacha: expected a list of texts",
             "root.components.BotAudio.audioType: \"LASER\" is not one of NOTHING, SWORD",
             "root.components.BotAudio.secondary_AudioTypes[1]: \"BANG\" is not one of",
             "root.children.Bad.components.AudioSource.clip.length: missing field",
             "root.children.Bad.components.AudioSource.volume: expected a value from 0 to 1",
             "root.children.Bad.components.AudioSource.maxDistance: must be at least minDistance",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}
