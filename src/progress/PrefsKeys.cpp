/*
 * Reads and writes typed values over the preference store and applies the creation rule to a group
 * of keys. CreateKeys tests each key for presence, then for kind, and writes the default where
 * either test fails. The single-value writers flush every time, whereas the creation pass uses the
 * raw setters and flushes once at the end.
 */
#include "progress/PrefsKeys.h"

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace rf::prefs {

// The store answers a getter's fallback for a key of another kind, so a key holds an integer
// exactly when two different fallbacks give the same answer.
bool HoldsInt(const PreferenceStore& s, const std::string& key) { return s.HasKey(key) && s.GetInt(key, 0) == s.GetInt(key, 1); }
// Same probe with texts: a stored "x" answers "x" twice, while a key of another kind answers "a"
// and then "b".
bool HoldsText(const PreferenceStore& s, const std::string& key) {
    return s.HasKey(key) && s.GetString(key, "a") == s.GetString(key, "b");
}

bool ReadBool(const PreferenceStore& s, const std::string& key) { return s.GetInt(key, 0) == 1; }

int32_t ReadCount(const PreferenceStore& s, const std::string& key) {
    const int32_t v = s.GetInt(key, 0);
    return v < 0 ? 0 : v;
}

void WriteBool(PreferenceStore& s, const std::string& key, bool value) { WriteInt(s, key, value ? 1 : 0); }
void WriteInt(PreferenceStore& s, const std::string& key, int32_t value) {
    s.SetInt(key, value);
    s.Flush();
}
void WriteText(PreferenceStore& s, const std::string& key, const std::string& value) {
    s.SetString(key, value);
    s.Flush();
}

namespace {
void WriteDefault(PreferenceStore& s, const PrefsKey& k) {
    if (k.kind == PrefsKind::Bool || k.kind == PrefsKind::Int) s.SetInt(k.key, k.intDefault);
    else s.SetString(k.key, k.textDefault);
}
// Dates take the text branch, so only the kind is checked and a malformed date text passes.
bool RightKind(const PreferenceStore& s, const PrefsKey& k) {
    return k.kind == PrefsKind::Bool || k.kind == PrefsKind::Int ? HoldsInt(s, k.key) : HoldsText(s, k.key);
}
}  // namespace

int CreateKeys(PreferenceStore& store, Log* log, std::string_view group, const std::vector<PrefsKey>& keys) {
    int missing = 0, written = 0;
    for (const PrefsKey& k : keys) {
        if (!store.HasKey(k.key)) {
            WriteDefault(store, k);
            ++missing;
            ++written;
        } else if (!RightKind(store, k)) {
            WriteDefault(store, k);
            ++written;
            if (log) log->Write("PreferenceStore " + k.key + " held the wrong kind of value: reset to its default");
        }
    }
    // Resets do not count as missing: with 4 of 5 keys absent and 1 reset, written is 5 but
    // missing is 4, so no "Created" line appears.
    if (!keys.empty() && missing == static_cast<int>(keys.size()) && log) log->Write("PreferenceStore " + std::string(group) + " Created");
    if (written > 0) store.Flush();
    return written;
}

}  // namespace rf::prefs
