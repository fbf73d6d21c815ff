#pragma once
// Key-value preference store: integers, floats and texts by key, kept in one file.
// Writes stay in memory until Flush(), which replaces the file atomically (temporary file,
// flush to disk, rename), so a kill mid-write never loses what an earlier Flush() stored.
// A damaged file is reported in the log and kept aside under another name; the store then
// starts empty. Without a file path the store lives in memory only (tests, tools).
//
// A store backed by a file holds an exclusive lock on that file while it lives, so two running
// copies of the game never interleave their writes: a second store opened on a file that is
// held elsewhere reads it but is read-only (it says so in the log, and Flush() refuses). A
// symbolic link is followed: the store reads and replaces the file it points to.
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
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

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
    // logs why) when the write failed or the store is read-only; the stored file was then not
    // replaced. (It also returns false in the rare case that the new file is in place but its
    // folder could not be synced to disk.)
    bool Flush();

    const std::filesystem::path& File() const { return file_; }
    // True when another program holds the file: values were read, but nothing is written.
    bool IsReadOnly() const { return heldElsewhere_; }

    // Every stored key with its value, in key order.
    using Value = std::variant<int32_t, float, std::string>;
    const std::map<std::string, Value>& Values() const { return values_; }

private:
    void Load();
    // Takes the lock on the file now at `target_`; false when another program holds it.
    bool LockCurrentFile();
    bool Install(const std::filesystem::path& temp, int tempFd, const std::string& fail);
    // Writes one line to the log, or to stderr when there is none.
    void Report(const std::string& line) const;

    std::filesystem::path file_;
    // `file_` with symbolic links followed: the file actually read and replaced.
    std::filesystem::path target_;
    // Open descriptor holding the exclusive lock on the stored file, or -1 (no file yet).
    int lockFd_ = -1;
    bool heldElsewhere_ = false;
    Log* log_ = nullptr;
    std::map<std::string, Value> values_;
    // The file on disk could not be read or kept aside, so Flush() must not replace it.
    bool keepExisting_ = false;
};

}  // namespace rf
