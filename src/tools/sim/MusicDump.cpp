/*
 * Finds the music player through its tag and writes its state as JSON text. MusicJson asks
 * MusicName for the fixed spelling of each track, which needs no escaping.
 */
#include "tools/sim/MusicDump.h"

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "tools/sim/FloatText.h"

namespace rf::sim {

namespace {

const char* MusicName(BackgroundMusic m) {
    switch (m) {
        case BackgroundMusic::MENU: return "MENU";
        case BackgroundMusic::FIGHT: return "FIGHT";
        case BackgroundMusic::FIGHT_END: return "FIGHT_END";
    }
    return "MENU";
}

Audio_Manager* MusicPlayer(World& world) {
    GameObject* go = world.FindWithTag("Audio_Manager");
    return go ? go->GetComponent<Audio_Manager>() : nullptr;
}

}  // namespace

std::string MusicJson(World& shown, World& main) {
    Audio_Manager* audio = MusicPlayer(shown);
    // The second lookup also runs when the tagged object exists but lacks the component.
    if (!audio) audio = MusicPlayer(main);
    if (!audio) return "null";
    std::string s = std::string("{\"lastType\": \"") + MusicName(audio->lastType) + "\", \"tracks\": [";
    bool first = true;
    // The fixed order keeps the output stable when several tracks play at once.
    for (BackgroundMusic type : {BackgroundMusic::MENU, BackgroundMusic::FIGHT, BackgroundMusic::FIGHT_END}) {
        const AudioSource* track = audio->Track(type);
        // Silent tracks are left out, so lastType can name a track that is missing from the list.
        if (!track || !track->isPlaying()) continue;
        s.append(first ? "" : ", ").append("{\"track\": \"").append(MusicName(type)).append("\", \"volume\": ");
        s.append(ShortestFloat(track->volume)).append("}");
        first = false;
    }
    return s + "], \"listener\": " + ShortestFloat(audio->ListenerVolume()) + "}";
}

}  // namespace rf::sim
