/*
 * Checks a target path and replaces the file there in one step. WriteFileAtomically first runs
 * CheckOutputFile, whose probe file is gone again before the real temporary file is made. The
 * bytes then go through write, fsync, close and rename in that order, so the target's name does
 * not point to the new file before its content is synced. Failures before the rename remove the
 * temporary file and report through Fail.
 */
#include "platform/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rf {

namespace {

namespace fs = std::filesystem;

// A bare name such as "map.png" has no parent, so its folder is ".".
std::string FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// A fresh temporary file beside `path`, opened for writing; -1 with errno on failure.
int CreateTemp(const std::string& path, std::string& temp) {
    std::string name = ".";
    name.append(fs::path(path).filename().string()).append(".tmp-XXXXXX");
    // The same folder means the same file system, which rename needs. mkostemp replaces the six X
    // characters in `temp` itself, so the caller gets the real name.
    temp = (fs::path(FolderOf(path)) / name).string();
    return ::mkostemp(temp.data(), O_CLOEXEC);
}

}  // namespace

std::string CheckOutputFile(const std::string& path) {
    if (path.empty()) return "no file name";
    // A path ending in a slash, such as "out/", has an empty last part.
    if (fs::path(path).filename().empty()) return "names a folder, not a file";
    struct stat info {};
    // lstat looks at a link itself, where stat would describe its target. If it fails, as for a
    // new path, the folder checks below decide.
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) return "is a symbolic link";
        if (S_ISDIR(info.st_mode)) return "is a folder";
        if (!S_ISREG(info.st_mode)) return "is not a regular file";
    }
    const std::string folder = FolderOf(path);
    struct stat folderInfo {};
    // stat follows links here, so a link to a folder is accepted as the folder.
    if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) {
        return "no folder \"" + folder + "\"";
    }
    std::string temp;
    const int fd = CreateTemp(path, temp);
    if (fd < 0) return "cannot create a file in folder \"" + folder + "\" (" + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(temp.c_str());
    return {};
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    if (const std::string why = CheckOutputFile(path); !why.empty()) return Fail(error, path + ": " + why);
    std::string temp;
    const int fd = CreateTemp(path, temp);
    if (fd < 0) return Fail(error, path + ": cannot create a file beside it (" + std::strerror(errno) + ")");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved first, because close and unlink may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return Fail(error, path + ": cannot write (" + why + ")");
        }
        // A write may take only part of the bytes; the loop goes on from there.
        done += std::size_t(n);
    }
    // mkostemp makes the file private; what the player saves is an ordinary file.
    ::fchmod(fd, 0644);
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return Fail(error, path + ": cannot write (" + why + ")");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return Fail(error, path + ": cannot put the file in place (" + why + ")");
    }
    // Syncing the folder helps the new name survive a power cut. The file is already in place, so
    // failing to open the folder does not change the result.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace rf
