/*
 * Runs one named routine, RewardLoop, that waits for permission, waits out the delay, shows a
 * panel and then waits for it to close. The loop reads `isEnable` and `currentPanel` afresh at
 * each step, so changes made from outside take effect while it runs.
 */
#include "tools/DeepLinkMgr.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "tools/ClickRewardPanel.h"

namespace rf {

Ref<DeepLinkMgr> DeepLinkMgr::instance;

void DeepLinkMgr::Awake() {
    if (DeepLinkMgr* live = instance.Get(); live && live != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = Ref<DeepLinkMgr>(this);
    world().DontDestroyOnLoad(gameObject());
}

void DeepLinkMgr::Start() {
    // Permission given before Start is dropped here; it has to be set afterwards to count.
    isEnable = false;
    StartRewardRoutine();
}

void DeepLinkMgr::OnDisable() { StopRewardRoutine(); }

void DeepLinkMgr::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

void DeepLinkMgr::StartRewardRoutine() {
    if (!IsRoutineRunning("RewardLoop")) StartRoutine("RewardLoop", RewardLoop());
}

void DeepLinkMgr::StopRewardRoutine() { StopRoutine("RewardLoop"); }

bool DeepLinkMgr::PanelClosed() const {
    // A missing or destroyed panel counts as closed, otherwise RewardLoop would wait on it
    // forever.
    const GameObject* panel = currentPanel.Get();
    return !panel || !panel->activeInHierarchy();
}

Routine DeepLinkMgr::RewardLoop() {
    for (;;) {
        co_await WaitUntil([this] { return isEnable; });
        co_await WaitSeconds{timer};
        world().log().Write("开始显示奖励面板");
        // Permission may be withdrawn during the delay. The loop then starts over, and a new
        // permission waits the full `timer` again.
        if (!isEnable) continue;
        ShowPanel();
        co_await WaitUntil([this] { return PanelClosed(); });
    }
}

void DeepLinkMgr::ShowPanel() {
    currentPanel = isLandscape ? rewardPanels.rewardPanel_L : rewardPanels.rewardPanel_P;
    GameObject* panel = currentPanel.Get();
    if (!panel) {
        world().log().Write("当前方向的奖励面板未赋值");
        return;
    }
    panel->SetActive(true);
    if (ClickRewardPanel* click = panel->GetComponent<ClickRewardPanel>()) click->OpenPanel();
    else world().log().Write("ClickRewardPanel 脚本未挂在面板");
}

}  // namespace rf
