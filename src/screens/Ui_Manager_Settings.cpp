// The settings screen: the music and sound switches, the two tabs, and the level statistics grid
// of the second tab (one cell per campaign level, two per row, marked when the level is won).
#include <algorithm>
#include <cmath>

#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/Prefs_Saves.h"
#include "progress/Prefs_Settings.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/LevelStats_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/Settings_Gui.h"

namespace rf {

namespace {
constexpr float kTabShown = 1.0f;
// The tab at rest is only dimmed to 0.4, so its caption stays readable; what really goes away is
// its content, switched off in SetTabs.
constexpr float kTabHidden = 0.4f;

// Both contents and both tab captions are set from the one flag, so exactly one side is shown
// whichever was open before. The contents go through SetActive, while the tab groups only change
// alpha.
void SetTabs(Settings_Gui& s, bool settingsTab) {
    screen::SetActive(s.settingsContent, settingsTab);
    screen::SetActive(s.levelstatsContent, !settingsTab);
    if (s.settingsTabGroup) s.settingsTabGroup->SetAlpha(settingsTab ? kTabShown : kTabHidden);
    if (s.levelstatsTabGroup) s.levelstatsTabGroup->SetAlpha(settingsTab ? kTabHidden : kTabShown);
}
}  // namespace

void Ui_Manager::PlayMenuClick() {
    if (Audio_Manager* a = audio_Manager) a->MenuClick();
}

// The order matters. The switches and the tab are set before InitSettingGui adds the listeners,
// and the grid's cells are built after the two grid calls because LevelStats_Initialize reads the
// grid's position, spacing and size fields.
void Ui_Manager::InitSettingsScreens() {
    InitToggles();
    ResetSettingsPanels();
    if (LevelStats_Gui* grid = levelStats_Gui.Get()) {
        grid->InitializeImagesValues();
        grid->CloseDefault_Items();
        LevelStats_Initialize();
    }
    InitSettingGui();
    InitMenuShopButtons();
}

// ---- switches -----------------------------------------------------------------------------------

void Ui_Manager::InitToggles() {
    Settings_Gui* s = settings_Gui.Get();
    PreferenceStore* store = world().preferences();
    // Without the store there is nothing to show, so the switches and pictures keep the state they
    // already have.
    if (!s || !store) return;
    // Set silently: the switches are not bound yet, and the stored values need no writing back.
    const bool sound = Prefs_Settings::LoadSoundSetUp(*store);
    if (s->sound_Toggle) s->sound_Toggle->SetIsOnWithoutNotify(sound);
    if (s->soundImage) s->soundImage->sprite = sound ? s->soundIsOn : s->soundIsOff;
    const bool music = Prefs_Settings::LoadMusicSetUp(*store);
    if (s->music_Toggle) s->music_Toggle->SetIsOnWithoutNotify(music);
    if (s->musicImage) s->musicImage->sprite = music ? s->musicIsOn : s->musicIsOff;
}

// The three steps stand alone: with no audio manager or no settings screen the choice is still
// stored, and InitToggles shows it at the next start. Switching on returns to the audio manager's
// own music level, not to a fixed 1.
void Ui_Manager::HandleMusic(bool on) {
    if (Audio_Manager* a = audio_Manager) a->SetBackGroundMusicVolume(on ? a->backgroundMusicVolume : 0.0f);
    Settings_Gui* s = settings_Gui.Get();
    if (s && s->musicImage) s->musicImage->sprite = on ? s->musicIsOn : s->musicIsOff;
    if (PreferenceStore* store = world().preferences()) Prefs_Settings::SaveMusicSetUp(*store, on);
}

void Ui_Manager::HandleSound(bool on) {
    if (Audio_Manager* a = audio_Manager) a->SetAudioListernerVolume(on ? 1.0f : 0.0f);
    Settings_Gui* s = settings_Gui.Get();
    if (s && s->soundImage) s->soundImage->sprite = on ? s->soundIsOn : s->soundIsOff;
    if (PreferenceStore* store = world().preferences()) Prefs_Settings::SaveSoundSetUp(*store, on);
}

void Ui_Manager::InitSettingGui() {
    Settings_Gui* s = settings_Gui.Get();
    if (!s) return;
    if (s->back_Btn) s->back_Btn->onClick.AddListener([this] {
        CloseSettings();
        Back();
    });
    // The action runs before the click. Turning the sound on therefore raises the listener volume
    // first and the click comes at full volume; turning it off sets the volume to 0 before the
    // click is asked for. A missing toggle is skipped.
    auto bind = [this](Toggle* toggle, void (Ui_Manager::*action)(bool)) {
        if (toggle) toggle->onValueChanged.AddListener([this, action](bool on) {
            (this->*action)(on);
            PlayMenuClick();
        });
    };
    bind(s->settings_Toggle, &Ui_Manager::SettingPanel);
    bind(s->levelstats_Toggle, &Ui_Manager::LevelstatsPanel);
    bind(s->music_Toggle, &Ui_Manager::HandleMusic);
    bind(s->sound_Toggle, &Ui_Manager::HandleSound);
}

// ---- tabs ---------------------------------------------------------------------------------------

void Ui_Manager::ResetSettingsPanels() {
    Settings_Gui* s = settings_Gui.Get();
    if (!s) return;
    // Set without notifying, so neither SettingPanel nor the click runs; that is why SetTabs is
    // called directly below.
    if (s->settings_Toggle) s->settings_Toggle->SetIsOnWithoutNotify(true);
    SetTabs(*s, true);
}

// A toggle also reports being switched off. Only the "on" report changes the tabs, so the toggle
// being left cannot undo the choice of the other.
void Ui_Manager::SettingPanel(bool on) {
    Settings_Gui* s = settings_Gui.Get();
    if (on && s) SetTabs(*s, true);
}

void Ui_Manager::LevelstatsPanel(bool on) {
    Settings_Gui* s = settings_Gui.Get();
    if (!on || !s) return;
    SetTabs(*s, false);
    // The marks are read again at each opening of the tab, since the stored count can have grown
    // after the cells were built.
    SetLevelsStats();
}

void Ui_Manager::RefreshOpenedSettings() {
    Settings_Gui* s = settings_Gui.Get();
    // With the statistics tab off nothing needs doing here, because LevelstatsPanel fills the
    // marks when it is opened.
    if (s && s->levelstats_Toggle && s->levelstats_Toggle->isOn()) SetLevelsStats();
}

// ---- statistics grid ----------------------------------------------------------------------------

void Ui_Manager::LevelStats_Initialize() {
    LevelStats_Gui* g = levelStats_Gui.Get();
    Level_Manager* lm = level_Manager;
    if (!g || !lm || !g->scrollView || !g->img1_Row1) return;
    const int n = static_cast<int>(lm->LevelsValues.size());
    // Rows are rounded up to hold an odd last cell: 5 levels give (5 + 1) / 2 - 1 = 2 rows after
    // the first. No levels give -1, which the max in the next step turns into 0.
    const int rowsAfterFirst = (n + 1) / 2 - 1;
    RectTransform& content = *g->scrollView;
    // With imgY -100, imgDiffY 150 and 5 levels this is 200 + 2 * 150 = 500. The first row's
    // offset is counted twice, once for each end of the list.
    const float height = 2.0f * std::abs(g->imgY) + static_cast<float>(std::max(rowsAfterFirst, 0)) * g->imgDiffY;
    // The content only grows; a short list keeps the height the layout gave it.
    content.SetSize({content.width(), std::max(content.height(), height)});
    ResultImages.clear();
    const GameObject& cellTemplate = g->img1_Row1->gameObject();
    for (int i = 0; i < n; ++i) {
        GameObject& cell = world().Instantiate(cellTemplate, &content.transform());
        cell.SetName("Image " + std::to_string(i));
        cell.SetActive(true);
        Transform& t = cell.transform();
        if (t.childCount() > 0)
            if (Text* label = t.GetChild(0)->gameObject().GetComponent<Text>()) label->text = "Level " + std::to_string(i + 1);
        // Entry i of ResultImages is read as level i by SetLevelsStats, so the marks are added in
        // loop order, and before the check that can skip the placing. A second child with no Image
        // adds a null, which holds its level's place.
        if (t.childCount() > 1) ResultImages.push_back(t.GetChild(1)->gameObject().GetComponent<Image>());
        RectTransform* rect = cell.GetComponent<RectTransform>();
        if (!rect) continue;
        rect->ClearAnchors();  // placed by hand: the content's height changes must not move it
        rect->SetSize(g->img_Size);
        // Even indexes go to the left position field, odd ones to the second, and i / 2 is the
        // row. With the numbers above, i = 3 lands at img2PosX and -100 - 1 * 150 = -250.
        rect->SetLocalPosition({i % 2 == 0 ? g->img1PosX : g->img2PosX, g->imgY - static_cast<float>(i / 2) * g->imgDiffY});
    }
}

void Ui_Manager::SetLevelsStats() {
    LevelStats_Gui* g = levelStats_Gui.Get();
    PreferenceStore* store = world().preferences();
    if (!g || !store) return;
    // A single count stands for all wins, so levels count as won in order from the first. With 3
    // stored, indexes 0 to 2 are marked, which are the cells "Level 1" to "Level 3"; with 0 none
    // is.
    const int completed = Prefs_Saves::LoadLevelsCompleted(*store);
    for (std::size_t i = 0; i < ResultImages.size(); ++i) {
        Image* image = ResultImages[i];
        if (!image) continue;
        const bool done = static_cast<int>(i) < completed;
        image->sprite = done ? g->completed : g->incompleted;
        // The cell behind the mark takes the mark's colour.
        if (Transform* cell = image->transform().parent())
            if (Image* back = cell->gameObject().GetComponent<Image>()) back->color = done ? g->completedColor : g->incompletedColor;
    }
}

}  // namespace rf
