#pragma once
// A sound asset as the game sees it: the name the audio backend loads it by and how long it lasts.
// The game never touches samples; it only needs to know which sound to play and for how long.
#include <string>

namespace rf {

struct AudioClip {
    std::string name;     // asset name the backend resolves ("sword_hit"); empty for no clip
    float length = 0.0f;  // seconds of playback from the start to the end

    bool empty() const { return name.empty() && length <= 0.0f; }
};

}  // namespace rf
