#pragma once
// A button whose presence and action follow the host: reward videos, more games, privacy policy,
// customer service, exit, the age rating plate, the language switch. At start it hides, then shows
// itself when its role applies to the channel the host reports.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Button;

class ButtonMgr : public Behaviour<ButtonMgr> {
public:
    enum class BTN : int32_t {
        REWARD = 0, MOREGAME = 2, YINSI = 3, KEFU = 4, EXIT = 5, AGE = 6, LANG = 7, INSTALL = 8, NATIVEICON = 9
    };
    BTN name = BTN::REWARD;
    Ref<Button> btn;

    // The age plates the game draws ("My/Textrues/<age>"); other ages show no picture.
    static bool HasAgePicture(int32_t age);

    void clickReward();
    void changeLang();

    void Awake() override;
    void Start() override;

private:
    void OnClick();
};

}  // namespace rf
