#pragma once
// A timed pop-up leading to a video: while pop-ups are permitted (`isEnable`), `timer` seconds
// after the permission it shows the tap-to-fill panel for the screen's orientation and waits until
// the panel is closed. One instance lives for the whole run. Nothing in the game permits pop-ups
// after the start, so the loop only waits.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace rf {

class GameObject;

class DeepLinkMgr : public Behaviour<DeepLinkMgr> {
public:
    struct rewardPre {
        Ref<GameObject> rewardPanel_L;
        Ref<GameObject> rewardPanel_P;
    };

    float timer = 5.0f;
    static Ref<DeepLinkMgr> instance;
    bool isEnable = false;
    bool isLandscape = true;
    rewardPre rewardPanels;
    Ref<GameObject> currentPanel;

    void StartRewardRoutine();
    void StopRewardRoutine();
    void ShowPanel();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine RewardLoop();
    bool PanelClosed() const;
};

}  // namespace rf
