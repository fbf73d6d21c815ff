#pragma once
// The stored keys of one group with their kind and first-start default, and the creation rule
// every group follows at start:
//   - a missing key gets its default;
//   - a key holding the wrong kind of value (a text where an integer belongs, a float anywhere)
//     is reset to its default with one log line, so a damaged value never reaches the game;
//   - when every key of the group was missing (a fresh install) one line
//     "PreferenceStore <group> Created" is logged;
//   - the store is flushed once if anything was written.
// Booleans are integers read as true only for exactly 1; dates are texts (see DateTime).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

class Log;
class PreferenceStore;

enum class PrefsKind { Bool, Int, Text, Date };

struct PrefsKey {
    std::string key;
    PrefsKind kind = PrefsKind::Int;
    int32_t intDefault = 0;    // Bool and Int
    std::string textDefault;   // Text and Date
};

namespace prefs {

bool HoldsInt(const PreferenceStore& store, const std::string& key);
bool HoldsText(const PreferenceStore& store, const std::string& key);
// True exactly for a stored 1.
bool ReadBool(const PreferenceStore& store, const std::string& key);
// A stored count that must not be negative: a negative value reads as 0.
int32_t ReadCount(const PreferenceStore& store, const std::string& key);
// Writes and flushes (one operation, one flush).
void WriteBool(PreferenceStore& store, const std::string& key, bool value);
void WriteInt(PreferenceStore& store, const std::string& key, int32_t value);
void WriteText(PreferenceStore& store, const std::string& key, const std::string& value);

// The creation rule above; returns the number of keys written. `log` may be null.
int CreateKeys(PreferenceStore& store, Log* log, std::string_view group, const std::vector<PrefsKey>& keys);

}  // namespace prefs
}  // namespace rf
