/*
 * Encodes RGBA pixels as PNG in memory and hands the finished bytes to WriteFileAtomically, so a
 * failed encoding never touches the file.
 */
#include "platform/desktop/PngWriter.h"

#include <vector>

#include <stb/stb_image_write.h>

#include "platform/WholeFile.h"

namespace rf {

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height, std::string* error) {
    auto fail = [error](const char* message) {
        if (error) *error = message;
        return false;
    };
    if (!rgba || width <= 0 || height <= 0) return fail("empty picture");
    std::vector<uint8_t> encoded;
    // stb passes the output in pieces, which are appended in order. The lambda captures nothing,
    // as stb takes a plain function pointer; the vector travels through context.
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // Rows are tightly packed: 4 bytes a pixel, so a width of 100 gives a stride of 400.
    if (!stbi_write_png_to_func(sink, &encoded, width, height, 4, rgba, width * 4) || encoded.empty())
        return fail("PNG encoding failed");

    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()), error);
}

}  // namespace rf
