#pragma once
// Creates every stored key when its scene starts, before any other component reads the store:
// settings, account, saves, then the boss keys, and applies the stored boss statuses. Starts run
// in creation order and the main scene creates it first, so the first-start gift arrives on the
// very first start. `now` is the date a fresh install records as "DateInstallation".
#include "platform/Component.h"
#include "progress/DateTime.h"

namespace rf {

class Prefs_Players;

class FirstSave_SetUp : public Behaviour<FirstSave_SetUp> {
public:
    Prefs_Players* prefs_Players = nullptr;
    DateTime now{2000, 1, 1, 0, 0, 0};

    void Start() override;
    // The creation steps; does nothing without a preference store.
    void CreateKeys();
};

}  // namespace rf
