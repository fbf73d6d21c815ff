/*
 * Keeps the switches as integers 0 or 1 in the preference store, with no copy in memory, so each
 * load reads the store afresh. Settings_Creation supplies the defaults; until it has run, a
 * missing key loads as false, even for the three switches whose default is on.
 */
#include "progress/Prefs_Settings.h"

namespace rf {

// Built on the first call and shared by reference. Each name here is repeated in its saver and
// loader, so rename all three together or the default lands under a key nobody reads.
const std::vector<PrefsKey>& Prefs_Settings::Keys() {
    static const std::vector<PrefsKey> keys{{"SoundSetUp", PrefsKind::Bool, 1, ""},
                                            {"MusicSetUp", PrefsKind::Bool, 1, ""},
                                            {"TutorialCanShow", PrefsKind::Bool, 1, ""},
                                            {"LockedTopPanel", PrefsKind::Bool, 0, ""}};
    return keys;
}

void Prefs_Settings::Settings_Creation(PreferenceStore& store, Log* log) { prefs::CreateKeys(store, log, "settings", Keys()); }

void Prefs_Settings::SaveSoundSetUp(PreferenceStore& s, bool on) { prefs::WriteBool(s, "SoundSetUp", on); }
bool Prefs_Settings::LoadSoundSetUp(const PreferenceStore& s) { return prefs::ReadBool(s, "SoundSetUp"); }
void Prefs_Settings::SaveMusicSetUp(PreferenceStore& s, bool on) { prefs::WriteBool(s, "MusicSetUp", on); }
bool Prefs_Settings::LoadMusicSetUp(const PreferenceStore& s) { return prefs::ReadBool(s, "MusicSetUp"); }
void Prefs_Settings::SaveTutorialCanShow(PreferenceStore& s, bool on) { prefs::WriteBool(s, "TutorialCanShow", on); }
bool Prefs_Settings::LoadTutorialCanShow(const PreferenceStore& s) { return prefs::ReadBool(s, "TutorialCanShow"); }
void Prefs_Settings::SaveLockedTopPanel(PreferenceStore& s, bool on) { prefs::WriteBool(s, "LockedTopPanel", on); }
bool Prefs_Settings::LoadLockedTopPanel(const PreferenceStore& s) { return prefs::ReadBool(s, "LockedTopPanel"); }

}  // namespace rf
