#pragma once
// One boss of the shop: its identifier (also its stored key), its status "locked" or "unlocked"
// (the configured one is the fresh-install default, replaced at start by the stored one), its gem
// price, and what the set-up screen shows for its toggle: usable only once bought, with a lock panel
// over it until then (the two flags, applied to the screen's toggle and panel when it has them).
#include <cstdint>
#include <string>

namespace rf {

class Audio_Manager;
class GameObject;
class Toggle;
class Ui_Manager;

struct PlayersSetUp {
    std::string columnName;
    std::string status = "locked";
    int32_t price = 0;
    int32_t index = 0;            // position in the table, set when a stored status is loaded
    bool toggleInteractable = false;
    bool lockPanelActive = true;
    Toggle* toggle = nullptr;          // the set-up screen's toggle of this boss, if built
    GameObject* lockPanel = nullptr;   // its lock panel

    bool IsUnlocked() const { return status == "unlocked"; }
    // Keeps the screen flow and sound managers for the lock button (either may be null).
    void InitValues(Ui_Manager* ui_Manager, Audio_Manager* audio_Manager);
    // A tap on the locked toggle: flash, the toast "已上锁" and the failure sound.
    void LockClick() const;
    // Makes the toggle usable and hides its lock panel.
    void ShowUnlocked();
    // Puts the two flags on the set-up screen's toggle and lock panel.
    void ApplyToToggle() const;

private:
    Ui_Manager* ui_ = nullptr;
    Audio_Manager* audio_ = nullptr;
};

}  // namespace rf
