#pragma once
// The set-up screen's keys: M mirrors blue onto red (Custom), F5 exports the placement as a
// battle file; on the game-over screen F5 exports the battle shown. Keys do nothing while another
// screen owns the input (a message, a transition).
#include "platform/Component.h"

namespace rf {

class Ui_Manager;

class SetUpKeys : public Behaviour<SetUpKeys> {
public:
    Ui_Manager* ui_Manager = nullptr;

    void Update() override;
};

}  // namespace rf
