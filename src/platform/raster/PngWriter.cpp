/*
 * Encodes a picture as PNG wholly in memory and then hands the bytes to WriteFileAtomically, so a
 * failed encoding never touches the target file.
 */
#include "platform/raster/PngWriter.h"

#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <stb/stb_image_write.h>

namespace rf {

namespace {

// Returns false so that callers can report and leave in one statement; `error` may be null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height, std::string* error) {
    return WritePng(path, rgba, width, height, 4, error);
}

bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height, int channels, std::string* error) {
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return Fail(error, "empty picture");
    std::vector<uint8_t> encoded;
    // Appends, so the result is right in however many pieces stb delivers it.
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // Rows must be packed without padding: 100 pixels of 3 channels take exactly 300 bytes.
    if (!stbi_write_png_to_func(sink, &encoded, width, height, channels, pixels, width * channels) || encoded.empty())
        return Fail(error, "PNG encoding failed");

    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()),
                               error);
}

}  // namespace rf
