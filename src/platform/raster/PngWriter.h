#pragma once
// Writes RGBA pictures (rows from the top down, 4 bytes per pixel) as PNG files atomically: the
// file is written beside its destination under a temporary name, flushed to disk and renamed over
// the destination, so a reader sees the old file or the whole new one, never a part.
#include <cstdint>
#include <string>

namespace rf {

// False with `error` filled when the picture is empty or the file cannot be written; nothing is
// left behind then.
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height, std::string* error = nullptr);
// The same for `channels` 3 (RGB, no alpha in the file) or 4 (RGBA) bytes per pixel.
bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height, int channels, std::string* error);

}  // namespace rf
