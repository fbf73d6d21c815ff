#pragma once
// The toast: a short line that fades in, stays and fades out by itself.
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Button;
class GameObject;
class Text;

class ToastCustom_Gui : public Behaviour<ToastCustom_Gui, ScreenHolder> {
public:
    Text* toastMessage_Txt = nullptr;
    void Bind(LayoutBinder& b) override;
};

}  // namespace rf
