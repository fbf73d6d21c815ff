#pragma once
// One boss of the shop: its identifier (also its stored key), its status "locked" or "unlocked"
// (the configured one is the fresh-install default, replaced at start by the stored one), its gem
// price, and what the set-up screen shows for its toggle. Until the set-up screen exists the
// toggle and its lock panel are modelled by two flags.
#include <cstdint>
#include <string>

namespace rf {

class Audio_Manager;
class Ui_Manager;

struct PlayersSetUp {
    std::string columnName;
    std::string status = "locked";
    int32_t price = 0;
    int32_t index = 0;            // position in the table, set when a stored status is loaded
    bool toggleInteractable = false;
    bool lockPanelActive = true;

    bool IsUnlocked() const { return status == "unlocked"; }
    // Keeps the screen flow and sound managers for the lock button (either may be null).
    void InitValues(Ui_Manager* ui_Manager, Audio_Manager* audio_Manager);
    // A tap on the locked toggle: flash, the toast "已上锁" and the failure sound.
    void LockClick() const;
    // Makes the toggle usable and hides its lock panel.
    void ShowUnlocked();

private:
    Ui_Manager* ui_ = nullptr;
    Audio_Manager* audio_ = nullptr;
};

}  // namespace rf
