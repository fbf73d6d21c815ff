#pragma once
// Files read and written whole. Writes never leave a half-written file: the bytes go to a
// temporary file beside the destination, are flushed to disk and the file is renamed over the
// destination, so a reader (or a kill mid-write) sees either the old file or the new one.
#include <string>
#include <string_view>

namespace rf {

// The bytes of a file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// False with `error` (when given) saying what failed; the destination is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace rf
