#include "platform/raster/PngWriter.h"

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

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height, std::string* error) {
    if (!rgba || width <= 0 || height <= 0) return Fail(error, "empty picture");
    std::vector<uint8_t> encoded;
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(sink, &encoded, width, height, 4, rgba, width * 4) || encoded.empty())
        return Fail(error, "PNG encoding failed");

    std::string temp = path + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return Fail(error, "cannot create " + temp + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < encoded.size()) {
        ssize_t n = ::write(fd, encoded.data() + done, encoded.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return Fail(error, "cannot write " + temp + ": " + why);
        }
        done += static_cast<size_t>(n);
    }
    // mkstemp makes the file private; a picture is an ordinary file.
    fchmod(fd, 0644);
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return Fail(error, "cannot flush " + temp + ": " + why);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return Fail(error, "cannot rename to " + path + ": " + why);
    }
    return true;
}

}  // namespace rf
