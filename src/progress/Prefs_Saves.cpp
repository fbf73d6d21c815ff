/*
 * Builds the defaults of the progress group and gives each key except the gem count a saver and a
 * loader. Best score and the two level counts go through Raise, so they cannot be lowered here;
 * flags, dates and daily wins are simply overwritten. Dates are stored as text.
 */
#include "progress/Prefs_Saves.h"

#include "platform/PreferenceStore.h"

namespace rf {

// Built anew on each call because one default depends on `now`, unlike the static tables of the
// account and settings groups. The three Bool keys default to 1, so they read as true until
// something saves false.
std::vector<PrefsKey> Prefs_Saves::Keys(const DateTime& now) {
    return {{"Consumables", PrefsKind::Int, 0, ""},
            {"BestScore", PrefsKind::Int, 0, ""},
            {"LevelsCompleted", PrefsKind::Int, 0, ""},
            {"EpicLevelsCompleted", PrefsKind::Int, 0, ""},
            {"RunOnlyOnce", PrefsKind::Bool, 1, ""},
            {"FacebookReward", PrefsKind::Bool, 1, ""},
            {"TwitterReward", PrefsKind::Bool, 1, ""},
            {"DateInstallation", PrefsKind::Date, 0, now.ToText()},
            {"DailyReferenceTime", PrefsKind::Date, 0, DateTime{2000, 1, 1, 0, 0, 0}.ToText()},
            {"DailyWinsMultiplayer", PrefsKind::Int, 0, ""},
            {"LastDayOpen", PrefsKind::Date, 0, DateTime::MinValue().ToText()}};
}

// A text already stored under "DateInstallation" is left alone, so `now` counts only when that key
// is missing or of the wrong kind.
void Prefs_Saves::Saves_Creation(PreferenceStore& store, Log* log, const DateTime& now) {
    prefs::CreateKeys(store, log, "saves", Keys(now));
}

namespace {
// Raise-only counters: a lower (or equal) value changes nothing and writes nothing.
bool Raise(PreferenceStore& s, const char* key, int value) {
    // With 5 stored, 3 and 5 are refused and 6 is written. A missing or wrong-kind key reads as 0,
    // which would make a value of 0 look already stored; the HoldsInt test lets that write through
    // and so repairs the key.
    if (value <= prefs::ReadCount(s, key) && prefs::HoldsInt(s, key)) return false;
    prefs::WriteInt(s, key, value);
    return true;
}
}  // namespace

void Prefs_Saves::SaveLevelsCompleted(PreferenceStore& s, int i) { Raise(s, "LevelsCompleted", i); }
int32_t Prefs_Saves::LoadLevelsCompleted(const PreferenceStore& s) { return prefs::ReadCount(s, "LevelsCompleted"); }
void Prefs_Saves::SaveEpicLevelsCompleted(PreferenceStore& s, int i) { Raise(s, "EpicLevelsCompleted", i); }
int32_t Prefs_Saves::LoadEpicLevelsCompleted(const PreferenceStore& s) { return prefs::ReadCount(s, "EpicLevelsCompleted"); }
// Passes on Raise's answer, which the two level savers drop, so the caller learns whether the
// score was written.
bool Prefs_Saves::SaveBestScore(PreferenceStore& s, int score) { return Raise(s, "BestScore", score); }
int32_t Prefs_Saves::LoadBestScore(const PreferenceStore& s) { return prefs::ReadCount(s, "BestScore"); }
void Prefs_Saves::SaveRunOnlyOnce(PreferenceStore& s, bool on) { prefs::WriteBool(s, "RunOnlyOnce", on); }
bool Prefs_Saves::LoadRunOnlyOnce(const PreferenceStore& s) { return prefs::ReadBool(s, "RunOnlyOnce"); }
void Prefs_Saves::SaveFacebookReward(PreferenceStore& s, bool on) { prefs::WriteBool(s, "FacebookReward", on); }
bool Prefs_Saves::LoadFacebookReward(const PreferenceStore& s) { return prefs::ReadBool(s, "FacebookReward"); }
void Prefs_Saves::SaveTwitterReward(PreferenceStore& s, bool on) { prefs::WriteBool(s, "TwitterReward", on); }
bool Prefs_Saves::LoadTwitterReward(const PreferenceStore& s) { return prefs::ReadBool(s, "TwitterReward"); }
void Prefs_Saves::SaveDateInstallation(PreferenceStore& s, const DateTime& d) { prefs::WriteText(s, "DateInstallation", d.ToText()); }
std::string Prefs_Saves::LoadDateInstallation(const PreferenceStore& s) { return s.GetString("DateInstallation"); }
void Prefs_Saves::SaveDailyReferenceTime(PreferenceStore& s, const DateTime& d) {
    prefs::WriteText(s, "DailyReferenceTime", d.ToText());
}
std::string Prefs_Saves::LoadDailyReferenceTime(const PreferenceStore& s) { return s.GetString("DailyReferenceTime"); }
void Prefs_Saves::SaveLastDayOpen(PreferenceStore& s, const DateTime& d) { prefs::WriteText(s, "LastDayOpen", d.ToText()); }
// The only date loader that returns a DateTime; the other two hand back the stored text, which a
// caller must parse before comparing.
DateTime Prefs_Saves::LoadLastDayOpen(const PreferenceStore& s) { return DateTime::ParseOrMin(s.GetString("LastDayOpen")); }
// Not raise-only, so the count can be set back to 0. A negative value is stored as given but loads
// as 0.
void Prefs_Saves::SaveDailyWinsMultiplayer(PreferenceStore& s, int wins) { prefs::WriteInt(s, "DailyWinsMultiplayer", wins); }
int32_t Prefs_Saves::LoadDailyWinsMultiplayer(const PreferenceStore& s) { return prefs::ReadCount(s, "DailyWinsMultiplayer"); }

}  // namespace rf
