/*
 * Holds a boss entry's state apart from its widgets: ShowUnlocked changes the fields and
 * ApplyToToggle copies them to whichever widgets exist, so an entry can change before its screen
 * is built.
 */
#include "progress/PlayersSetUp.h"

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "screens/Ui_Manager.h"

namespace rf {

void PlayersSetUp::InitValues(Ui_Manager* ui_Manager, Audio_Manager* audio_Manager) {
    ui_ = ui_Manager;
    audio_ = audio_Manager;
}

void PlayersSetUp::LockClick() const {
    if (ui_) {
        // The toggle's own picture flashes (`toggle_Img`).
        ui_->FailBuyShop(toggle ? toggle->gameObject().GetComponent<Image>() : nullptr);
        ui_->OpenToast("已上锁");
    }
    if (audio_) audio_->BossBuyFailed();
}

// Changes memory and widgets only; storing the status under the boss's key is left to the caller.
void PlayersSetUp::ShowUnlocked() {
    status = "unlocked";
    toggleInteractable = true;
    lockPanelActive = false;
    ApplyToToggle();
}

void PlayersSetUp::ApplyToToggle() const {
    if (toggle) toggle->interactable = toggleInteractable;
    if (lockPanel) lockPanel->SetActive(lockPanelActive);
}

}  // namespace rf
