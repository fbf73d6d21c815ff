#pragma once
// A host-side music switch: keeps the stored "music" (1 on, 0 off) and, every frame, sets the
// listener volume and shows the matching picture. It is built but placed in no scene: beside the
// game's own sound settings it would override them every frame (and it mutes the effects, not the
// music).
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class GameObject;

class MusicManager : public Behaviour<MusicManager> {
public:
    Ref<GameObject> music_on;
    Ref<GameObject> music_off;

    void setMusic(int32_t num);

    void Awake() override;
    void Update() override;
};

}  // namespace rf
