/*
 * Declares the defaults of the account group and gives its values typed savers and loaders that go
 * straight to the store, with no copy in memory. The savers write and flush through the prefs
 * helpers.
 */
#include "progress/Prefs_Account.h"

#include "platform/PreferenceStore.h"

namespace rf {

// The third column is the default for Bool and Int rows, the fourth for Text rows, so "Ranking"
// starts at 1000.
const std::vector<PrefsKey>& Prefs_Account::Keys() {
    static const std::vector<PrefsKey> keys{{"AccountCreated", PrefsKind::Bool, 0, ""},
                                            {"NickName", PrefsKind::Text, 0, ""},
                                            {"UserName", PrefsKind::Text, 0, ""},
                                            {"Password", PrefsKind::Text, 0, ""},
                                            {"Ranking", PrefsKind::Int, 1000, ""}};
    return keys;
}

void Prefs_Account::Account_Creation(PreferenceStore& store, Log* log) { prefs::CreateKeys(store, log, "account", Keys()); }

void Prefs_Account::SaveAccountCreated(PreferenceStore& s, bool on) { prefs::WriteBool(s, "AccountCreated", on); }
bool Prefs_Account::LoadAccountCreated(const PreferenceStore& s) { return prefs::ReadBool(s, "AccountCreated"); }
void Prefs_Account::SaveNickName(PreferenceStore& s, const std::string& n) { prefs::WriteText(s, "NickName", n); }
std::string Prefs_Account::LoadNickName(const PreferenceStore& s) { return s.GetString("NickName"); }
void Prefs_Account::SaveUserName(PreferenceStore& s, const std::string& n) { prefs::WriteText(s, "UserName", n); }
std::string Prefs_Account::LoadUsername(const PreferenceStore& s) { return s.GetString("UserName"); }
void Prefs_Account::SaveRanking(PreferenceStore& s, int r) { prefs::WriteInt(s, "Ranking", r); }
// The fallback differs from the creation default: a missing key reads as 0, not 1000. A negative
// ranking comes back as stored, because ReadCount is not used.
int32_t Prefs_Account::LoadRanking(const PreferenceStore& s) { return s.GetInt("Ranking", 0); }

}  // namespace rf
