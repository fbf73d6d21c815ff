#pragma once
// The modal message box; while shown its full-screen root takes every tap below it.
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Button;
class GameObject;
class Text;

class Message_Gui : public Behaviour<Message_Gui, ScreenHolder> {
public:
    Button* ok_Btn = nullptr;
    Text* Message_Txt = nullptr;
    void Bind(LayoutBinder& b) override;
};

}  // namespace rf
