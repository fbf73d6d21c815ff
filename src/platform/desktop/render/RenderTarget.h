#pragma once
// An off-screen framebuffer the scene and the interface are drawn into: RGBA8 colour and a 24-bit
// depth buffer, optionally multisampled (then resolved into a single-sampled copy for reading and
// blitting). Needs a current GL context for every call, including destruction.
#include <cstdint>
#include <vector>

namespace rf {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changes; false when the framebuffer
    // is incomplete or a side is outside [1, 16384].
    bool Resize(int width, int height, int samples = 0);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

    // Binds the target for drawing and sets the viewport to cover it.
    void Bind() const;
    // Copies a multisampled image into the readable copy (no-op without multisampling).
    void Resolve() const;
    // RGBA bytes, rows from the top of the picture down (call after Resolve).
    void ReadPixels(std::vector<uint8_t>& rgba) const;
    // Draws the (resolved) picture into the window's framebuffer, scaled to its size.
    void BlitToScreen(int screenWidth, int screenHeight) const;

private:
    void Release();
    unsigned drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    unsigned resolveFbo_ = 0, resolveRb_ = 0;  // only with multisampling
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace rf
