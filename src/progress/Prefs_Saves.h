#pragma once
// The eleven progress keys: gems, best score, campaign and epic counts, the first-start gift
// flag, the two social rewards, three dates and the day's multiplayer wins. Counters only ever
// rise through these operations; a negative stored count reads as 0. Every save that changes a
// value writes and flushes.
#include <string>
#include <vector>

#include "progress/DateTime.h"
#include "progress/PrefsKeys.h"

namespace rf {

class Log;
class PreferenceStore;

class Prefs_Saves {
public:
    // The keys with their defaults; "DateInstallation" defaults to `now`.
    static std::vector<PrefsKey> Keys(const DateTime& now);
    static void Saves_Creation(PreferenceStore& store, Log* log, const DateTime& now);

    static void SaveLevelsCompleted(PreferenceStore& s, int levelsIndex);
    static int32_t LoadLevelsCompleted(const PreferenceStore& s);
    static void SaveEpicLevelsCompleted(PreferenceStore& s, int levelsIndex);
    static int32_t LoadEpicLevelsCompleted(const PreferenceStore& s);
    // True (and stored) only for a score above the stored one.
    static bool SaveBestScore(PreferenceStore& s, int score);
    static int32_t LoadBestScore(const PreferenceStore& s);
    static void SaveRunOnlyOnce(PreferenceStore& s, bool on);
    static bool LoadRunOnlyOnce(const PreferenceStore& s);
    static void SaveFacebookReward(PreferenceStore& s, bool on);
    static bool LoadFacebookReward(const PreferenceStore& s);
    static void SaveTwitterReward(PreferenceStore& s, bool on);
    static bool LoadTwitterReward(const PreferenceStore& s);
    static void SaveDateInstallation(PreferenceStore& s, const DateTime& d);
    static std::string LoadDateInstallation(const PreferenceStore& s);
    static void SaveDailyReferenceTime(PreferenceStore& s, const DateTime& d);
    static std::string LoadDailyReferenceTime(const PreferenceStore& s);
    static void SaveLastDayOpen(PreferenceStore& s, const DateTime& d);
    static DateTime LoadLastDayOpen(const PreferenceStore& s);
    static void SaveDailyWinsMultiplayer(PreferenceStore& s, int wins);
    static int32_t LoadDailyWinsMultiplayer(const PreferenceStore& s);
};

}  // namespace rf
