#pragma once
// Writing files the player names (pictures, exported battles, authored levels): a target is
// checked before any work is done, and written atomically so a reader never sees half a file.
// Only a new path or an existing regular file is written; a folder, a pipe, a device or a
// symbolic link is refused, so a write never replaces something that is not ours.
#include <string>
#include <string_view>

namespace rf {

// Empty when `path` can be written; otherwise why not, in a few words, naming what the player
// gave (e.g. no folder "out", is a folder, is not a regular file, is a symbolic link). The
// folder is probed by creating and removing a file in it, so read-only and pseudo file systems
// are found too.
std::string CheckOutputFile(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, gets it onto the disk and renames it over
// `path`. Returns false with the reason in `error` (naming `path`, never the temporary file);
// `path` is then as it was.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace rf
