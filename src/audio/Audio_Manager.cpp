#include "audio/Audio_Manager.h"

namespace rf {

void Audio_Manager::SwitchBackgroundMusic(BackgroundMusic music) { switches.push_back(music); }

bool Audio_Manager::CanPlayBackgroundMusic(BackgroundMusic music) const {
    return switches.empty() || switches.back() != music;
}

void Audio_Manager::AddTroop() { sounds.push_back("AddTroop"); }
void Audio_Manager::RemoveTroop() { sounds.push_back("RemoveTroop"); }
void Audio_Manager::FailAddTroop() { sounds.push_back("FailAddTroop"); }

}  // namespace rf
