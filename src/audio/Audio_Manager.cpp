#include "audio/Audio_Manager.h"

namespace rf {

void Audio_Manager::SwitchBackgroundMusic(BackgroundMusic music) { switches.push_back(music); }

bool Audio_Manager::CanPlayBackgroundMusic(BackgroundMusic music) const {
    return switches.empty() || switches.back() != music;
}

}  // namespace rf
