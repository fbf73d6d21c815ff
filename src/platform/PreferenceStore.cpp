#include "platform/PreferenceStore.h"

#include "platform/Log.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <pwd.h>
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
// empty.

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
        return "unsupported \"version\" " + version->dump();
    }
    const auto list = doc.find("values");
    if (list == doc.end() || !list->is_object()) return "\"values\" is missing or not an object";

    for (const auto& [key, entry] : list->items()) {
        const std::string where = "value \"" + key + "\"";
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
            return where + " has unknown kind \"" + kind + "\"";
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

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
    if (!file_.empty()) Load();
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
    std::string text;
    int err = 0;
    if (!ReadWholeFile(file_, text, err)) {
        if (err == ENOENT || err == ENOTDIR) return;  // First start: nothing stored yet.
        // The file is there but unreadable; replacing it would lose whatever it holds.
        keepExisting_ = true;
        Report("PreferenceStore: cannot read " + file_.string() + " (" + ErrnoText(err) +
               "); starting empty and leaving the file as it is");
        return;
    }

    std::string problem;
    try {
        problem = ReadValues(json::parse(text), values_);
    } catch (const json::exception& e) {
        problem = std::string("not valid JSON: ") + e.what();
    }
    if (problem.empty()) return;
    values_.clear();

    // Keep the damaged file under a free name next to it, so nothing is overwritten.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    for (int n = 1; n < 10000; ++n) {
        std::error_code ec;
        const auto type = std::filesystem::symlink_status(aside, ec).type();
        if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none) break;
        aside = file_;
        aside += ".damaged." + std::to_string(n);
    }
    if (std::rename(file_.c_str(), aside.c_str()) == 0) {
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
    const std::string kept = "); the previous file is unchanged";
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

    std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Report(fail + "creating folder " + folder.string() + ": " + ec.message() + kept);
        return false;
    }

    // Write everything to a temporary file beside the real one and get it onto the disk; only
    // then rename it over the real file. A kill at any point leaves either the old file or the
    // new one, never a mix.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wbe");
    if (!out) {
        Report(fail + "creating " + temp.string() + ": " + ErrnoText(errno) + kept);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                         ::fsync(::fileno(out)) == 0;
    const int writeErr = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        Report(fail + "writing " + temp.string() + ": " + ErrnoText(written ? errno : writeErr) + kept);
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), file_.c_str()) != 0) {
        Report(fail + "renaming " + temp.string() + ": " + ErrnoText(errno) + kept);
        std::remove(temp.c_str());
        return false;
    }
    int err = 0;
    if (!SyncFolder(folder, err)) {
        Report("PreferenceStore: wrote " + file_.string() + " but could not sync folder " + folder.string() + " (" +
               ErrnoText(err) + "); the new file may not survive a power cut");
        return false;
    }
    return true;
}

}  // namespace rf
