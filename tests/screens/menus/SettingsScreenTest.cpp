// The settings screen as a player meets it: the switches as stored, the two tabs, and the level
// statistics grid with its marks.
#include <cmath>
#include <string>

#include "army/Level_Manager.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/Prefs_Saves.h"
#include "progress/Prefs_Settings.h"
#include "screens/holders/LevelStats_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/Settings_Gui.h"
#include "screens/menus/MenusFixture.h"

namespace rf::test {
namespace {

class SettingsScreen : public MenusFixture {
protected:
    void OpenSettings() {
        Tap(*ui->main_Gui->settings_Btn);
        Seconds(0.6f);
        ASSERT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Settings_Gui);
    }
    Settings_Gui& S() { return *ui->settings_Gui; }
    const std::string& Mark(int level) { return ui->ResultImages[static_cast<std::size_t>(level)]->sprite; }
};

TEST_F(SettingsScreen, TheStatisticsGridHasOneCellPerLevelTwoToARowGoingDown) {
    PastWarmUp();
    LevelStats_Gui& g = *ui->levelStats_Gui;
    const int n = static_cast<int>(ui->level_Manager->LevelsValues.size());
    ASSERT_EQ(n, 5);
    ASSERT_EQ(ui->ResultImages.size(), static_cast<std::size_t>(n));
    // The templates are hidden; the grid lives in the statistics tab.
    EXPECT_FALSE(g.img1_Row1->gameObject().activeSelf());
    EXPECT_EQ(g.transform().parent(), &S().levelstatsContent->transform());
    const Transform& content = g.scrollView->transform();
    const float rowsAfterFirst = static_cast<float>((n + 1) / 2 - 1);
    EXPECT_EQ(rowsAfterFirst, 2.0f);
    EXPECT_FLOAT_EQ(g.scrollView->height(), std::max(g.maskScroll->height(), 2.0f * std::abs(g.imgY) + rowsAfterFirst * g.imgDiffY));
    // Cells 0-1, 2-3 and 4: five levels fill three rows.
    for (int i = 0; i < 5; ++i) {
        const GameObject* cell = nullptr;
        for (const Transform* t : content.children())
            if (t->gameObject().name() == "Image " + std::to_string(i)) cell = &t->gameObject();
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_TRUE(cell->activeSelf());
        const auto* rect = cell->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(rect->localPosition().x, i % 2 == 0 ? g.img1PosX : g.img2PosX) << i;
        EXPECT_FLOAT_EQ(rect->localPosition().y, g.imgY - static_cast<float>(i / 2) * g.imgDiffY) << i;
        EXPECT_EQ(rect->size(), g.img_Size);
        EXPECT_EQ(cell->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "Level " + std::to_string(i + 1));
    }
    EXPECT_GT(g.imgDiffY, g.img_Size.y);  // rows do not overlap
    EXPECT_LT(g.img1PosX + g.img_Size.x * 0.5f, g.img2PosX - g.img_Size.x * 0.5f);
}

TEST_F(SettingsScreen, TheTabsSwapContentAndOpacityAndTheMarksFollowTheWins) {
    PastWarmUp();
    OpenSettings();
    EXPECT_TRUE(S().settingsContent->activeSelf());
    EXPECT_FALSE(S().levelstatsContent->activeSelf());
    EXPECT_FLOAT_EQ(S().settingsTabGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(S().levelstatsTabGroup->alpha(), 0.4f);

    Prefs_Saves::SaveLevelsCompleted(prefs, 3);  // three campaign wins
    Tap(*S().levelstats_Toggle);
    EXPECT_FALSE(S().settingsContent->activeSelf());
    EXPECT_TRUE(S().levelstatsContent->activeSelf());
    EXPECT_FLOAT_EQ(S().settingsTabGroup->alpha(), 0.4f);
    EXPECT_FLOAT_EQ(S().levelstatsTabGroup->alpha(), 1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Mark(i), "icon/check") << i;
    EXPECT_EQ(Mark(3), "icon/lock");
    // A cell's mark shows: the grid draws in the open tab.
    EXPECT_TRUE(ui->ResultImages[0]->IsDrawn());

    // Closed and opened again on the same tab after a fourth win: the tab is kept and the marks
    // are fresh.
    Tap(*S().back_Btn);
    Seconds(0.6f);
    ASSERT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::CanQuit);
    Prefs_Saves::SaveLevelsCompleted(prefs, 4);
    OpenSettings();
    EXPECT_TRUE(S().levelstatsContent->activeSelf());
    EXPECT_EQ(Mark(3), "icon/check");
    EXPECT_EQ(Mark(4), "icon/lock");
}

TEST_F(SettingsScreen, TheSwitchesStoreTheirStateAndShowItsPicture) {
    PastWarmUp();
    OpenSettings();
    ASSERT_TRUE(S().music_Toggle->isOn());
    const int clicks = CountSounds("MenuClick");
    Tap(*S().music_Toggle);
    EXPECT_FALSE(Prefs_Settings::LoadMusicSetUp(prefs));
    EXPECT_EQ(S().musicImage->sprite, "icon/musicOff");
    Tap(*S().sound_Toggle);
    EXPECT_FALSE(Prefs_Settings::LoadSoundSetUp(prefs));
    EXPECT_EQ(S().soundImage->sprite, "icon/soundOff");
    EXPECT_FLOAT_EQ(audio->ListenerVolume(), 0.0f);
    Tap(*S().sound_Toggle);
    EXPECT_TRUE(Prefs_Settings::LoadSoundSetUp(prefs));
    EXPECT_EQ(S().soundImage->sprite, "icon/sound");
    EXPECT_FLOAT_EQ(audio->ListenerVolume(), 1.0f);
    EXPECT_EQ(CountSounds("MenuClick"), clicks + 3);
}

// A player who turned the sound off before: the switch starts off without any switch callback
// (no click, the stored value kept), and still answers a tap.
class StoredSoundOff : public SettingsScreen {
protected:
    void SetUp() override {
        Prefs_Settings::SaveSoundSetUp(prefs, false);
        SettingsScreen::SetUp();
    }
};

TEST_F(StoredSoundOff, InitTogglesSetsTheSwitchSilently) {
    PastWarmUp();
    EXPECT_FALSE(S().sound_Toggle->isOn());
    EXPECT_EQ(S().soundImage->sprite, "icon/soundOff");
    EXPECT_TRUE(S().music_Toggle->isOn());
    EXPECT_EQ(S().musicImage->sprite, "icon/music");
    EXPECT_EQ(CountSounds("MenuClick"), 0);
    EXPECT_FALSE(Prefs_Settings::LoadSoundSetUp(prefs));

    OpenSettings();
    Tap(*S().sound_Toggle);
    EXPECT_TRUE(Prefs_Settings::LoadSoundSetUp(prefs));
    EXPECT_EQ(S().soundImage->sprite, "icon/sound");
}

}  // namespace
}  // namespace rf::test
