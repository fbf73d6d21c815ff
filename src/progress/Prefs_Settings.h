#pragma once
// The four settings keys: sound and music switches, whether the tutorial may be offered, and
// the pin state of the set-up screen's top panel. Every save writes and flushes.
#include <vector>

#include "progress/PrefsKeys.h"

namespace rf {

class Log;
class PreferenceStore;

class Prefs_Settings {
public:
    static const std::vector<PrefsKey>& Keys();
    static void Settings_Creation(PreferenceStore& store, Log* log);

    static void SaveSoundSetUp(PreferenceStore& s, bool on);
    static bool LoadSoundSetUp(const PreferenceStore& s);
    static void SaveMusicSetUp(PreferenceStore& s, bool on);
    static bool LoadMusicSetUp(const PreferenceStore& s);
    static void SaveTutorialCanShow(PreferenceStore& s, bool on);
    static bool LoadTutorialCanShow(const PreferenceStore& s);
    static void SaveLockedTopPanel(PreferenceStore& s, bool on);
    static bool LoadLockedTopPanel(const PreferenceStore& s);
};

}  // namespace rf
