#pragma once
// The five account keys. No password is ever kept here: "Password" is created empty and no
// operation writes it (an account that needs one keeps it in the platform's credential storage).
#include <string>
#include <vector>

#include "progress/PrefsKeys.h"

namespace rf {

class Log;
class PreferenceStore;

class Prefs_Account {
public:
    static const std::vector<PrefsKey>& Keys();
    static void Account_Creation(PreferenceStore& store, Log* log);

    static void SaveAccountCreated(PreferenceStore& s, bool on);
    static bool LoadAccountCreated(const PreferenceStore& s);
    static void SaveNickName(PreferenceStore& s, const std::string& name);
    static std::string LoadNickName(const PreferenceStore& s);
    static void SaveUserName(PreferenceStore& s, const std::string& name);
    static std::string LoadUsername(const PreferenceStore& s);
    static void SaveRanking(PreferenceStore& s, int ranking);
    static int32_t LoadRanking(const PreferenceStore& s);
};

}  // namespace rf
