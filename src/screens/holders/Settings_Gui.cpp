/*
 * Binds the settings screen's tab contents, toggles, tab groups and switch pictures.
 */
#include "screens/holders/Settings_Gui.h"

#include "screens/layout/LayoutBinder.h"

namespace rf {

void Settings_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("settingsContent", settingsContent);
    b.Bind("levelstatsContent", levelstatsContent);
    b.Bind("back_Btn", back_Btn);
    b.Bind("settings_Toggle", settings_Toggle);
    b.Bind("levelstats_Toggle", levelstats_Toggle);
    b.Bind("settingsTab_Panel", settingsTabGroup);
    b.Bind("levelstatsTab_Panel", levelstatsTabGroup);
    b.Bind("settingsContent/music_Toggle", music_Toggle);
    b.Bind("settingsContent/sound_Toggle", sound_Toggle);
    // The two switches were bound above as Toggles; these fields take their Images, through which
    // the on and off sprites can be set.
    b.Bind("music_Toggle", musicImage);
    b.Bind("sound_Toggle", soundImage);
}

}  // namespace rf
