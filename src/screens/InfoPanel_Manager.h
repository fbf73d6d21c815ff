#pragma once
// The set-up screen's troop information panel: the chosen troop's name and stats. Its arrow button
// slides it off the left edge and back (0.4 s); a placement slides it away and choosing a troop
// slides it back (0.25 s each). It has no lock.
//
// `LeftOutPosition` is x = −(panel width + 5) × canvas scale at the panel's height, in screen
// pixels; like the top panel's places it is computed at start and on every change of screen size,
// and the panel is then put back in place.
#include <string>

#include "core/Vector2.h"
#include "core/Vector3.h"
#include "platform/Component.h"

namespace rf {

class Audio_Manager;
class Button;
class Image;
class Text;
class LayoutBinder;
class RectTransform;
struct TroopInfoTexts;

class InfoPanel_Manager : public Behaviour<InfoPanel_Manager> {
public:
    Audio_Manager* audio_Manager = nullptr;
    RectTransform* Info_Rect = nullptr;
    Button* info_Btn = nullptr;
    Text* troopInfo_Txt = nullptr;
    Text* troopHealth_Txt = nullptr;
    Text* troopDamage_Txt = nullptr;
    Text* troopAttackSpeed_Txt = nullptr;
    Text* troopMovementSpeed_Txt = nullptr;
    Text* troopHitDistance_Txt = nullptr;
    Text* troopPenetration_Txt = nullptr;
    std::string inInfo = "icon/arrowRight", outInfo = "icon/arrowLeft";
    float time = 0.25f;
    bool infoState = true;
    Vector3 StartPosition{}, LeftOutPosition{};

    // The panel `Info_Panel`, its seven texts and the button `info_Btn` with its picture.
    void Bind(LayoutBinder& b);
    void Start() override { Initialize(); }
    // Binds the arrow button, computes the places and puts the panel in place.
    void Initialize();
    void InitializePositions();
    void ResetInfoPanel();
    void InfoPanelAnimation();
    void InfoPanelOpen();
    void InfoPanelClose();
    // Writes the seven texts.
    void ShowTroop(const TroopInfoTexts& texts);

    void LateUpdate() override;

private:
    Image* arrow_ = nullptr;
    Vector2 screen_{};
};

}  // namespace rf
