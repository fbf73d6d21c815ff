#include "platform/PreferenceStore.h"

#include "platform/JsonText.h"
#include "platform/Log.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

// File format (UTF-8 JSON, keys sorted):
//
//   {
//     "version": 1,
//     "values": {
//       "Consumables": {"int": 250},
//       "Volume":      {"float": 0.800000011920929},
//       "Spartan":     {"text": "locked"}
//     }
//   }
//
// Every value is an object with exactly one member that names its kind, so an integer stays an
// integer and a float a float across a reload. A float is written as the double it converts to
// exactly, so it reads back bit for bit; infinities and NaN, which JSON numbers cannot hold, are
// written as the texts "inf", "-inf" and "nan". Texts that are not valid UTF-8 are written with
// U+FFFD in place of the bad bytes. Anything else (another version, a missing member, a second
// kind member, an integer beyond 32 bits, a float beyond float range) makes the file damaged: it
// is renamed to "prefs.json.damaged" (or ".damaged.1", ".damaged.2", ...) and the store starts
// empty. A file nested deeper than the store ever writes is damaged too, found before parsing.
//
// Every flush writes a temporary file of its own ("prefs.json.tmp.XXXXXX"), locks it, and renames
// it over the stored file, so the lock moves with the file that is in place; the lock on the
// replaced file is released only after that. A program that finds the file held is read-only.

namespace rf {

namespace {

using nlohmann::json;

constexpr int kFormatVersion = 1;

std::string ErrnoText(int err) { return std::strerror(err); }

// Reads the whole file. Returns false with errno-style `err` on failure (ENOENT when missing).
bool ReadWholeFile(const std::filesystem::path& file, std::string& out, int& err) {
    std::FILE* f = std::fopen(file.c_str(), "rbe");
    if (!f) {
        err = errno;
        return false;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, got);
    const bool failed = std::ferror(f) != 0;
    err = failed ? errno : 0;
    std::fclose(f);
    return !failed;
}

// The same type as the store's private Value.
using Value = std::variant<int32_t, float, std::string>;

// Fills `values` from a parsed document; returns a description of the first shape problem, or
// an empty text when the document is well formed.
std::string ReadValues(const json& doc, std::map<std::string, Value>& values) {
    if (!doc.is_object()) return "the top level is not an object";
    const auto version = doc.find("version");
    if (version == doc.end()) return "\"version\" is missing";
    if (!version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
        return version->is_number() ? "unsupported \"version\" " + version->dump()
                                    : std::string("\"version\" is not a number");
    }
    const auto list = doc.find("values");
    if (list == doc.end() || !list->is_object()) return "\"values\" is missing or not an object";

    for (const auto& [key, entry] : list->items()) {
        const std::string where = "value " + QuotedForMessage(key);
        if (!entry.is_object() || entry.size() != 1) {
            return where + " is not an object with exactly one kind";
        }
        const auto member = entry.begin();
        const std::string& kind = member.key();
        const json& v = member.value();
        if (kind == "int") {
            if (v.is_number_unsigned()) {
                const uint64_t u = v.get<uint64_t>();
                if (u > uint64_t(std::numeric_limits<int32_t>::max())) return where + " is beyond 32 bits";
                values[key] = Value(std::in_place_type<int32_t>, int32_t(u));
            } else if (v.is_number_integer()) {
                const int64_t i = v.get<int64_t>();
                if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
                    return where + " is beyond 32 bits";
                }
                values[key] = Value(std::in_place_type<int32_t>, int32_t(i));
            } else {
                return where + " is marked int but is not an integer";
            }
        } else if (kind == "float") {
            float f = 0.0f;
            if (v.is_number()) {
                const double d = v.get<double>();
                f = float(d);
                if (!std::isfinite(f)) return where + " is beyond float range";
            } else if (v.is_string() && v.get_ref<const std::string&>() == "inf") {
                f = std::numeric_limits<float>::infinity();
            } else if (v.is_string() && v.get_ref<const std::string&>() == "-inf") {
                f = -std::numeric_limits<float>::infinity();
            } else if (v.is_string() && v.get_ref<const std::string&>() == "nan") {
                f = std::numeric_limits<float>::quiet_NaN();
            } else {
                return where + " is marked float but is not a number";
            }
            values[key] = Value(std::in_place_type<float>, f);
        } else if (kind == "text") {
            if (!v.is_string()) return where + " is marked text but is not a string";
            values[key] = Value(std::in_place_type<std::string>, v.get<std::string>());
        } else {
            return where + " has unknown kind " + QuotedForMessage(kind);
        }
    }
    return {};
}

// Syncs a folder so a rename inside it survives a power cut. Folders that cannot be synced on
// this file system (EINVAL) are accepted.
bool SyncFolder(const std::filesystem::path& folder, int& err) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    err = ok ? 0 : errno;
    ::close(fd);
    return ok;
}

// `file` with every symbolic link on its last component followed (up to a sane bound), so the
// store replaces the file a link points to instead of the link.
std::filesystem::path FollowLinks(std::filesystem::path file) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) break;
        const std::filesystem::path to = std::filesystem::read_symlink(file, ec);
        if (ec) break;
        file = to.is_absolute() ? to : file.parent_path() / to;
    }
    return file;
}

bool SameFile(int fd, const std::filesystem::path& file) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(file.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Puts `temp` in place as `target` only if no file is there yet (another program may have
// created one since this store was opened). Returns 0, or the errno of the failure.
int InstallNew(const std::filesystem::path& temp, const std::filesystem::path& target) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without the no-replace rename: a hard link is just as exclusive.
    if (::link(temp.c_str(), target.c_str()) != 0) return errno;
    ::unlink(temp.c_str());
    return 0;
}

// Removes temporary files that flushes killed midway left beside `target`.
void RemoveLeftoverTemps(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
    if (!file_.empty()) Load();
}

PreferenceStore::~PreferenceStore() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool PreferenceStore::LockCurrentFile() {
    // The holder may replace the file between our open and our lock; then the lock we got is on
    // a file no longer in place, and we try the one that is.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return true;  // No file (or unreadable): nothing to hold; reading says why.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        if (SameFile(fd, target_)) {
            lockFd_ = fd;
            RemoveLeftoverTemps(target_);
            return true;
        }
        ::close(fd);
    }
    return false;
}

std::filesystem::path PreferenceStore::DefaultFile() {
    // Relative or empty values are ignored, as the XDG base directory rules ask.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "ragfield" / "prefs.json";
    }
    const char* home = std::getenv("HOME");
    if (!(home && *home)) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!(home && *home)) return {};  // Nowhere to keep a file: the store stays in memory.
    return std::filesystem::path(home) / ".local" / "share" / "ragfield" / "prefs.json";
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int32_t PreferenceStore::GetInt(const std::string& key, int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    values_[key] = Value(std::in_place_type<int32_t>, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    values_[key] = Value(std::in_place_type<float>, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = Value(std::in_place_type<std::string>, value);
}

void PreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

void PreferenceStore::DeleteAll() { values_.clear(); }

void PreferenceStore::Report(const std::string& line) const {
    if (log_) {
        log_->Write(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void PreferenceStore::Load() {
    target_ = FollowLinks(file_);
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // A folder, a pipe or a device is not ours to read or replace.
        keepExisting_ = true;
        Report("PreferenceStore: " + file_.string() + " is not a regular file; starting empty and leaving it as it is");
        return;
    }
    if (!LockCurrentFile()) {
        heldElsewhere_ = true;
        Report("PreferenceStore: " + file_.string() +
               " is in use by another program; reading it, but changes will not be stored");
    }

    std::string text;
    int err = 0;
    if (!ReadWholeFile(target_, text, err)) {
        if (err == ENOENT || err == ENOTDIR) return;  // First start: nothing stored yet.
        // The file is there but unreadable; replacing it would lose whatever it holds.
        keepExisting_ = true;
        Report("PreferenceStore: cannot read " + file_.string() + " (" + ErrnoText(err) +
               "); starting empty and leaving the file as it is");
        return;
    }

    json doc;
    std::string problem = ParseJsonText(text, doc);
    if (problem.empty()) problem = ReadValues(doc, values_);
    if (problem.empty()) return;
    values_.clear();
    if (heldElsewhere_) {
        // The program holding the file may be writing it right now; it is not ours to move.
        Report("PreferenceStore: " + file_.string() + " could not be read (" + problem + "); starting empty");
        return;
    }

    // Keep the damaged file under a free name next to it, so nothing is overwritten.
    std::filesystem::path aside = target_;
    aside += ".damaged";
    for (int n = 1; n < 10000; ++n) {
        std::error_code ec;
        const auto type = std::filesystem::symlink_status(aside, ec).type();
        if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none) break;
        aside = target_;
        aside += ".damaged." + std::to_string(n);
    }
    if (std::rename(target_.c_str(), aside.c_str()) == 0) {
        // The lock went aside with the damaged file; the next flush puts a new file in place.
        if (lockFd_ >= 0) ::close(lockFd_);
        lockFd_ = -1;
        Report("PreferenceStore: damaged file " + file_.string() + " (" + problem + "); kept as " +
               aside.string() + ", starting empty");
    } else {
        keepExisting_ = true;
        Report("PreferenceStore: damaged file " + file_.string() + " (" + problem + "); could not keep it as " +
               aside.string() + " (" + ErrnoText(errno) + "), starting empty and leaving the file as it is");
    }
}

bool PreferenceStore::Flush() {
    if (file_.empty()) return true;
    const std::string fail = "PreferenceStore: cannot write " + file_.string() + " (";
    const std::string kept = "); the stored file was not replaced";
    if (heldElsewhere_) {
        Report(fail + "another program holds it" + kept);
        return false;
    }
    if (keepExisting_) {
        Report(fail + "the file there could not be read or kept aside" + kept);
        return false;
    }

    json values = json::object();
    for (const auto& [key, value] : values_) {
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            values[key] = {{"int", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            if (std::isnan(*f)) {
                values[key] = {{"float", "nan"}};
            } else if (std::isinf(*f)) {
                values[key] = {{"float", *f > 0 ? "inf" : "-inf"}};
            } else {
                values[key] = {{"float", double(*f)}};
            }
        } else {
            values[key] = {{"text", std::get<std::string>(value)}};
        }
    }
    const json doc = {{"version", kFormatVersion}, {"values", std::move(values)}};
    const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    std::filesystem::path folder = target_.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Report(fail + "creating folder " + folder.string() + ": " + ec.message() + kept);
        return false;
    }

    // Write everything to a temporary file of this flush beside the real one and get it onto the
    // disk; only then rename it over the real file. A kill at any point leaves either the old
    // file or the new one, never a mix.
    std::string pattern = (folder / target_.filename()).string() + ".tmp.XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    const std::filesystem::path temp = pattern;
    if (fd < 0) {
        Report(fail + "creating a temporary file in " + folder.string() + ": " + ErrnoText(errno) + kept);
        return false;
    }
    // Nobody else knows this file yet, so the lock is ours at once; it is in force the moment
    // the file takes the stored file's place.
    ::flock(fd, LOCK_EX | LOCK_NB);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    if (done != text.size() || ::fsync(fd) != 0) {
        Report(fail + "writing " + temp.string() + ": " + ErrnoText(errno) + kept);
        ::close(fd);
        std::remove(temp.c_str());
        return false;
    }
    if (lockFd_ < 0) {
        // No file was there when this store opened: put ours in place only if that still holds.
        const int err = InstallNew(temp, target_);
        if (err != 0) {
            ::close(fd);
            std::remove(temp.c_str());
            if (err == EEXIST) {
                heldElsewhere_ = true;
                Report(fail + "another program created it meanwhile; changes will not be stored" + kept);
            } else {
                Report(fail + "renaming " + temp.string() + ": " + ErrnoText(err) + kept);
            }
            return false;
        }
    } else if (std::rename(temp.c_str(), target_.c_str()) != 0) {
        Report(fail + "renaming " + temp.string() + ": " + ErrnoText(errno) + kept);
        ::close(fd);
        std::remove(temp.c_str());
        return false;
    }
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = fd;

    int err = 0;
    if (!SyncFolder(folder, err)) {
        Report("PreferenceStore: wrote " + file_.string() + " but could not sync folder " + folder.string() + " (" +
               ErrnoText(err) + "); the new file may not survive a power cut");
        return false;
    }
    return true;
}

}  // namespace rf
