/*
 * Creates one source per known sound name, then on Play matches the names recorded in the
 * Audio_Manager's list against the sources' clip names.
 */
#include "screens/InterfaceSounds.h"

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace rf {

InterfaceSounds::InterfaceSounds(World& world) : world_(world) {
    GameObject& go = world.CreateObject("Interface Sounds");
    for (const char* name : {"AddTroop", "RemoveTroop", "FailAddTroop"}) {
        auto& source = go.AddComponent<AudioSource>();
        source.clip = {name, 0.3f};
        source.spatialBlend = 0.0f;
        sources_.push_back(&source);
    }
}

void InterfaceSounds::Play() {
    GameObject* go = world_.FindWithTag("Audio_Manager");
    Audio_Manager* audio = go ? go->GetComponent<Audio_Manager>() : nullptr;
    if (!audio) return;
    for (const std::string& name : audio->sounds)
        for (const auto& s : sources_)
            if (AudioSource* source = s.Get(); source && source->clip.name == name) source->Play();
    // Emptied after the loop, so a request is played once; names with no matching source are
    // dropped too.
    audio->sounds.clear();
}

}  // namespace rf
