#pragma once
// Files read whole. Files are written whole with WriteFileAtomically (platform/OutputFile.h):
// the bytes go to a temporary file beside the destination, are flushed to disk and the file is
// renamed over the destination, so a reader (or a kill mid-write) sees the old file or the new.
#include <string>

#include "platform/OutputFile.h"

namespace rf {

// The bytes of a file; false when it cannot be read (a folder cannot).
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace rf
