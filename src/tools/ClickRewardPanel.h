#pragma once
// A tap-to-fill panel: each tap on `clickBtn` adds 0.08 to the bar, which drains by 0.08 a second;
// past half the panel closes and opens a video (that grants nothing). Quick taps fill it (seven
// within a fraction of a second); one a second never gets past one tap's worth.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Animator;
class Button;
class Image;

class ClickRewardPanel : public Behaviour<ClickRewardPanel> {
public:
    static constexpr float kStep = 0.08f;

    Ref<Animator> playAnim;
    Ref<Image> sliderValue;
    Ref<Button> clickBtn;
    float ClickValue = 0.0f;

    float clickValue() const { return ClickValue; }
    void SetClickValue(float v);
    void OpenPanel();
    void Init();
    void ClosePanel();
    void Tap();

    void Start() override;
    void Update() override;
};

}  // namespace rf
