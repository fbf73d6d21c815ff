/*
 * The stored "music" value is the only link between the methods: setMusic writes it, and Update
 * reads it back each frame and applies it. A change therefore becomes audible at the next Update.
 */
#include "tools/MusicManager.h"

#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"

namespace rf {

void MusicManager::Awake() {
    PreferenceStore* store = world().preferences();
    // Seeds the value only when it is missing, so an earlier choice of 0 survives a restart.
    if (store && !store->HasKey("music")) {
        store->SetInt("music", 1);
        store->Flush();
    }
}

void MusicManager::Update() {
    PreferenceStore* store = world().preferences();
    if (!store) return;
    const int32_t music = store->GetInt("music", -1);
    // A missing value reads as -1; that and any other number leave the volume and pictures as they
    // were.
    if (music != 0 && music != 1) return;
    world().system<AudioListenerSettings>().SetVolume(music == 1 ? 1.0f : 0.0f);
    if (GameObject* on = music_on.Get()) on->SetActive(music == 1);
    if (GameObject* off = music_off.Get()) off->SetActive(music == 0);
}

void MusicManager::setMusic(int32_t num) {
    if (PreferenceStore* store = world().preferences()) {
        store->SetInt("music", num);
        store->Flush();
    }
}

}  // namespace rf
