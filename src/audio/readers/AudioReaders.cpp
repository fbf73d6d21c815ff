#include "audio/readers/AudioReaders.h"

#include <string>
#include <utility>

#include "audio/AudioBattleManager.h"
#include "audio/AudioBattleType.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/templates/ComponentRegistry.h"
#include "units/BotAudio.h"

namespace rf {

namespace {

constexpr std::pair<const char*, AudioBattleType> kKindNames[] = {
    {"NOTHING", AudioBattleType::NOTHING},         {"SWORD", AudioBattleType::SWORD},
    {"ARROW", AudioBattleType::ARROW},             {"CANNON", AudioBattleType::CANNON},
    {"CATAPULT", AudioBattleType::CATAPULT},       {"MUSKET", AudioBattleType::MUSKET},
    {"GIANT", AudioBattleType::GIANT},             {"GENERIC", AudioBattleType::GENERIC},
    {"BALLISTA", AudioBattleType::BALLISTA},       {"EXPLOSION", AudioBattleType::EXPLOSION},
    {"MACHINE_GUN", AudioBattleType::MACHINE_GUN}, {"FIRE_BALL", AudioBattleType::FIRE_BALL},
    {"FIRE_EXPLOSION", AudioBattleType::FIRE_EXPLOSION}, {"HWACHA", AudioBattleType::HWACHA},
};

bool KindByName(const std::string& name, AudioBattleType& out) {
    for (const auto& [n, kind] : kKindNames)
        if (name == n) {
            out = kind;
            return true;
        }
    return false;
}

std::string KindNameList() {
    std::string s;
    for (const auto& k : kKindNames) s += (s.empty() ? "" : ", ") + std::string(k.first);
    return s;
}

bool ReadKind(FieldReader& f, std::string_view key, AudioBattleType& out) {
    std::string name;
    if (!f.String(key, name)) return false;
    if (KindByName(name, out)) return true;
    f.Fail(key, "\"" + name + "\" is not one of " + KindNameList());
    return false;
}

bool Fraction(FieldReader& f, std::string_view key, float& out) {
    if (!f.Float(key, out)) return false;
    if (out >= 0.0f && out <= 1.0f) return true;
    f.Fail(key, "expected a value from 0 to 1");
    return false;
}

// "clip": {"name": "sword_hit", "length": 0.8}
void ReadClip(FieldReader& f, AudioClip& clip) {
    const Json* v = f.Get("clip");
    if (v == nullptr) return;
    if (!v->is_object()) {
        f.Fail("clip", "expected {\"name\": text, \"length\": seconds}");
        return;
    }
    FieldReader c(*v, f.Child("clip"), f.errors(), f.references());
    c.String("name", clip.name, true);
    if (c.Float("length", clip.length, true)) c.AtLeast("length", clip.length, 0.0f);
}

void ReadAudioSource(AudioSource& s, FieldReader& f) {
    ReadClip(f, s.clip);
    Fraction(f, "volume", s.volume);
    f.Bool("loop", s.loop);
    f.Bool("playOnAwake", s.playOnAwake);
    Fraction(f, "spatialBlend", s.spatialBlend);
    if (f.Float("minDistance", s.minDistance)) f.AtLeast("minDistance", s.minDistance, 0.0f);
    f.Float("maxDistance", s.maxDistance);
    if (s.maxDistance < s.minDistance) f.Fail("maxDistance", "must be at least minDistance");
}

void ReadBotAudio(BotAudio& a, FieldReader& f) {
    if (f.Has("audioType")) ReadKind(f, "audioType", a.audioType);
    std::vector<std::string> names;
    if (!f.StringList("secondary_AudioTypes", names)) return;
    a.secondary_AudioTypes.assign(names.size(), AudioBattleType::NOTHING);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!KindByName(names[i], a.secondary_AudioTypes[i]))
            f.errors().Add(f.Child("secondary_AudioTypes") + "[" + std::to_string(i) + "]: \"" + names[i] +
                           "\" is not one of " + KindNameList());
}

// The voice arrays by their names, in the order the kinds are set up.
constexpr std::pair<const char*, AudioBattleType> kVoiceArrays[] = {
    {"audio_Sword", AudioBattleType::SWORD},
    {"audio_FireArrow", AudioBattleType::ARROW},
    {"audio_FireMusket", AudioBattleType::MUSKET},
    {"audio_FireCannon", AudioBattleType::CANNON},
    {"audio_FireCatapult", AudioBattleType::CATAPULT},
    {"audio_Giant", AudioBattleType::GIANT},
    {"audio_Generic", AudioBattleType::GENERIC},
    {"audio_Ballista", AudioBattleType::BALLISTA},
    {"audio_Explosion", AudioBattleType::EXPLOSION},
    {"audio_MachineGun", AudioBattleType::MACHINE_GUN},
    {"audio_FireBall", AudioBattleType::FIRE_BALL},
    {"audio_FireExplosion", AudioBattleType::FIRE_EXPLOSION},
    {"audio_Hwacha", AudioBattleType::HWACHA},
};

// Each voice is an object of the template with an AudioSource holding the kind's clip.
void ReadVoices(FieldReader& f, const char* key, std::vector<Ref<Transform>>& out) {
    std::vector<std::string> paths;
    if (!f.StringList(key, paths)) return;
    if (f.references() == nullptr) {
        f.Fail(key, "references are not allowed here");
        return;
    }
    out.assign(paths.size(), Ref<Transform>{});
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Ref<Transform>* target = &out[i];
        f.references()->Defer(paths[i], f.Child(key) + "[" + std::to_string(i) + "]", [target](GameObject& go) {
            *target = &go.transform();
            return go.GetComponent<AudioSource>() != nullptr;
        });
    }
}

void ReadLimiter(AudioBattleManager& m, FieldReader& f) {
    for (const auto& [key, kind] : kVoiceArrays) ReadVoices(f, key, m.Voices(kind));
}

}  // namespace

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>("AudioSource", ReadAudioSource);
    registry.Add<BotAudio>("BotAudio", ReadBotAudio);
    registry.Add<AudioBattleManager>("AudioBattleManager", ReadLimiter);
}

}  // namespace rf
