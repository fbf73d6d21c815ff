#include "audio/Audio_Manager.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/MusicLoop.h"
#include "platform/tween/TweenManager.h"
#include "progress/Prefs_Settings.h"

namespace rf {

namespace {

// The sources the manager makes for itself: child name, clip (the synthesised sound's name) and
// the clip's length in seconds.
struct SourceSetup {
    Ref<AudioSource> Audio_Manager::*field;
    const char* child;
    const char* clip;
    float length;
};
const SourceSetup kSources[] = {
    {&Audio_Manager::MenuClick_Audio, "MenuClick_Audio", "MenuClick", 0.08f},
    {&Audio_Manager::MenuBack_Audio, "MenuBack_Audio", "MenuBack", 0.12f},
    {&Audio_Manager::AddTroop_Audio, "AddTroop_Audio", "AddTroop", 0.18f},
    {&Audio_Manager::RemoveTroop_Audio, "RemoveTroop_Audio", "RemoveTroop", 0.18f},
    {&Audio_Manager::FailAddTroop_Audio, "FailAddTroop_Audio", "FailAddTroop", 0.35f},
    {&Audio_Manager::Reward_Audio, "Reward_Audio", "Reward", 0.7f},
    {&Audio_Manager::UpgradeSucceed_Audio, "UpgradeSucceed_Audio", "UpgradeSucceed", 0.7f},
    {&Audio_Manager::UpgradeFailed_Audio, "UpgradeFailed_Audio", "UpgradeFailed", 0.35f},
    {&Audio_Manager::BossBuySucceed_Audio, "BossBuySucceed_Audio", "BossBuySucceed", 1.1f},
    {&Audio_Manager::BossBuyFailed_Audio, "BossBuyFailed_Audio", "BossBuyFailed", 0.55f},
    {&Audio_Manager::BackGroundMusicMenu_Audio, "BackGroundMusicMenu_Audio", "MusicMenu", kMusicLoopSeconds},
    {&Audio_Manager::BackGroundMusicFight_Audio, "BackGroundMusicFight_Audio", "MusicFight", kMusicLoopSeconds},
    {&Audio_Manager::BackGroundMusicFightEnd_Audio, "BackGroundMusicFightEnd_Audio", "MusicFightEnd", kMusicLoopSeconds},
};
constexpr BackgroundMusic kTracks[] = {BackgroundMusic::MENU, BackgroundMusic::FIGHT, BackgroundMusic::FIGHT_END};

bool IsPlaying(const AudioSource* s) { return s && s->isPlaying(); }
void Stop(AudioSource* s) {
    if (s) s->Stop();
}

}  // namespace

void Audio_Manager::Awake() {
    for (const SourceSetup& s : kSources) {
        Ref<AudioSource>& field = this->*s.field;
        if (field) continue;
        GameObject& child = world().CreateObject(s.child, &transform());
        AudioSource& source = child.AddComponent<AudioSource>();
        source.clip = {s.clip, s.length};
        source.spatialBlend = 0.0f;
        field = &source;
    }
    for (BackgroundMusic type : kTracks)
        if (AudioSource* track = Track(type)) {
            track->loop = true;
            track->spatialBlend = 0.0f;
            track->ignoreListenerVolume = true;  // the sound switch never mutes the music
        }
}

void Audio_Manager::Start() {
    const PreferenceStore* store = world().preferences();
    SetAudioListernerVolume(!store || Prefs_Settings::LoadSoundSetUp(*store) ? 1.0f : 0.0f);
    SetBackGroundMusicVolume(MusicOn() ? backgroundMusicVolume : 0.0f);
    if (AudioSource* menu = Track(BackgroundMusic::MENU)) menu->Play();
}

void Audio_Manager::PlayOneShot(const Ref<AudioSource>& source, const char* name) {
    if (AudioSource* s = source.Get()) s->Play();
    // Nobody may be reading the record (the window): it keeps the newest sounds only.
    if (sounds.size() >= kSoundRecordLimit) sounds.erase(sounds.begin(), sounds.begin() + kSoundRecordLimit / 2);
    sounds.emplace_back(name);
}

void Audio_Manager::SetAudioListernerVolume(float value) { world().system<AudioListenerSettings>().SetVolume(value); }

float Audio_Manager::ListenerVolume() const {
    const auto* listener = world().findSystem<AudioListenerSettings>();
    return listener ? listener->volume() : 1.0f;
}

void Audio_Manager::SetBackGroundMusicVolume(float value) {
    if (AudioSource* out = fadingOut_.Get(); out && world().system<TweenManager>().IsActive(fadeOutTween_)) out->Stop();
    fadingOut_ = nullptr;
    KillFades();
    for (BackgroundMusic type : kTracks)
        if (AudioSource* track = Track(type)) track->volume = value;
}

AudioSource* Audio_Manager::Track(BackgroundMusic type) const {
    switch (type) {
        case BackgroundMusic::MENU: return BackGroundMusicMenu_Audio.Get();
        case BackgroundMusic::FIGHT: return BackGroundMusicFight_Audio.Get();
        case BackgroundMusic::FIGHT_END: return BackGroundMusicFightEnd_Audio.Get();
    }
    return nullptr;
}

bool Audio_Manager::MusicOn() const {
    const PreferenceStore* store = world().preferences();
    return !store || Prefs_Settings::LoadMusicSetUp(*store);
}

void Audio_Manager::KillFades() {
    TweenManager& tweens = world().system<TweenManager>();
    for (BackgroundMusic type : kTracks)
        if (AudioSource* track = Track(type)) tweens.Kill(track);
}

void Audio_Manager::SwitchBackgroundMusic(BackgroundMusic type) {
    if (type == lastType) return;
    lastType = type;
    if (!MusicOn()) return;
    KillFades();
    AudioSource* menu = Track(BackgroundMusic::MENU);
    AudioSource* fight = Track(BackgroundMusic::FIGHT);
    AudioSource* fightEnd = Track(BackgroundMusic::FIGHT_END);
    switch (type) {
        case BackgroundMusic::FIGHT:
            CrossFade(menu, fight);
            Stop(fightEnd);
            break;
        case BackgroundMusic::FIGHT_END:
            if (!IsPlaying(fightEnd)) CrossFade(fight, fightEnd);
            Stop(menu);
            break;
        case BackgroundMusic::MENU:
            if (IsPlaying(fight)) {
                CrossFade(fight, menu);
                Stop(fightEnd);
            } else if (IsPlaying(fightEnd)) {
                CrossFade(fightEnd, menu);
                Stop(fight);
            }
            break;
    }
}

void Audio_Manager::CrossFade(AudioSource* from, AudioSource* to) {
    if (!from || !to) return;
    TweenManager& tweens = world().system<TweenManager>();
    // Play starts a clip at its beginning, so the joining layer starts first and is then moved to
    // the other's position, in the same frame.
    const float position = from->time();
    to->Play();
    to->SetTime(position);
    Tween& out = tweens.Fade(*from, [from] { return from->volume; }, [from](float v) { from->volume = v; }, 0.0f, time)
                     .SetEase(Ease::Linear)
                     .SetUpdate(true)
                     .OnComplete([from] { from->Stop(); });
    fadingOut_ = from;
    fadeOutTween_ = out.id();
    to->volume = 0.0f;
    tweens.Fade(*to, [to] { return to->volume; }, [to](float v) { to->volume = v; }, backgroundMusicVolume, time)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
}

}  // namespace rf
