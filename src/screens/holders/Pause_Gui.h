#pragma once
// The pause screen over a running battle.
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Button;
class GameObject;
class Text;

class Pause_Gui : public Behaviour<Pause_Gui, ScreenHolder> {
public:
    Button* resume_Btn = nullptr;
    Button* surrender_Btn = nullptr;
    Button* menu_Btn = nullptr;
    void Bind(LayoutBinder& b) override;
};

}  // namespace rf
