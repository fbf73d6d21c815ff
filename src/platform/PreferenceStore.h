#pragma once
// Key-value preference store: integers, floats and texts by key, kept in one file.
// Writes stay in memory until Flush(), which replaces the file atomically (temporary file,
// flush to disk, rename), so a kill mid-write never loses what an earlier Flush() stored.
// A damaged file is reported in the log and kept aside under another name; the store then
// starts empty. Without a file path the store lives in memory only (tests, tools).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace rf {

class Log;

class PreferenceStore {
public:
    // In-memory store; Flush() does nothing.
    PreferenceStore() = default;
    // Store backed by `file`; the file is read now if it exists. `log` may be null.
    explicit PreferenceStore(std::filesystem::path file, Log* log = nullptr);

    // "$XDG_DATA_HOME/ragfield/prefs.json", or "$HOME/.local/share/ragfield/prefs.json".
    static std::filesystem::path DefaultFile();

    // Getters return `fallback` when the key is missing or holds another kind of value.
    bool HasKey(const std::string& key) const;
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes every key to the file atomically, creating its folder if needed. Returns false (and
    // logs why) when the write failed; the previous file is then untouched. (It also returns false
    // in the rare case that the new file is in place but its folder could not be synced to disk.)
    bool Flush();

    const std::filesystem::path& File() const { return file_; }

    // Every stored key with its value, in key order.
    using Value = std::variant<int32_t, float, std::string>;
    const std::map<std::string, Value>& Values() const { return values_; }

private:
    void Load();
    // Writes one line to the log, or to stderr when there is none.
    void Report(const std::string& line) const;

    std::filesystem::path file_;
    Log* log_ = nullptr;
    std::map<std::string, Value> values_;
    // The file on disk could not be read or kept aside, so Flush() must not replace it.
    bool keepExisting_ = false;
};

}  // namespace rf
