#pragma once
// The settings screen: two tabs (the settings with the music and sound switches, and the level
// statistics), and the back button. Each tab's toggle sits in a panel with a canvas group, whose
// opacity marks the tab shown; the switches show the sprite of their state.
#include <string>

#include "screens/holders/ScreenHolder.h"

namespace rf {

class Button;
class GameObject;
class Image;
class Toggle;

class Settings_Gui : public Behaviour<Settings_Gui, ScreenHolder> {
public:
    GameObject* settingsContent = nullptr;    // the settings tab's content
    GameObject* levelstatsContent = nullptr;  // the statistics tab's content (the grid's place)
    Button* back_Btn = nullptr;
    Toggle* settings_Toggle = nullptr;
    Toggle* levelstats_Toggle = nullptr;
    CanvasGroup* settingsTabGroup = nullptr;    // the two tabs' canvas groups
    CanvasGroup* levelstatsTabGroup = nullptr;
    Toggle* music_Toggle = nullptr;
    Toggle* sound_Toggle = nullptr;
    Image* musicImage = nullptr;  // the switches' pictures
    Image* soundImage = nullptr;
    std::string musicIsOn = "icon/music";
    std::string musicIsOff = "icon/musicOff";
    std::string soundIsOn = "icon/sound";
    std::string soundIsOff = "icon/soundOff";

    void Bind(LayoutBinder& b) override;
};

}  // namespace rf
