#pragma once
// Makes the interface sounds the music player recorded heard: one source per sound on an object
// of the world, heard the same everywhere, each played when the placement asks for its sound.
// The recorded sounds are taken (the record is emptied) on every Play.
#include <vector>

#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"

namespace rf {

class World;

class InterfaceSounds {
public:
    explicit InterfaceSounds(World& world);
    // Plays what was asked for since the last call.
    void Play();

private:
    World& world_;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace rf
