/*
 * Manages the GL framebuffers behind an off-screen picture and copies that picture to memory or to
 * the window. Resize has to succeed before Bind, and after multisampled drawing Resolve must run
 * before ReadPixels or BlitToScreen, since both read the resolved copy when there is one. Most
 * calls leave framebuffer 0 bound, so drawing again needs a new Bind.
 */
#include "platform/desktop/render/RenderTarget.h"

#include <cstring>

#include "platform/desktop/render/GlApi.h"

namespace rf {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    GLuint rbs[] = {colorRb_, depthRb_, resolveRb_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    // Zeroed names and sizes make a second Release harmless and force the next valid Resize to
    // build everything anew.
    drawFbo_ = colorRb_ = depthRb_ = resolveFbo_ = resolveRb_ = 0;
    width_ = height_ = samples_ = 0;
}

bool RenderTarget::Resize(int width, int height, int samples) {
    // Tested before anything is released, so a refused size leaves the existing buffers usable.
    if (width < 1 || height < 1 || width > 16384 || height > 16384) return false;
    if (width == width_ && height == height_ && samples == samples_ && drawFbo_) return true;
    Release();
    auto storage = [&](GLuint& rb, GLenum format, int s) {
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (s > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, width, height);
        else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    storage(colorRb_, GL_RGBA8, samples);
    storage(depthRb_, GL_DEPTH_COMPONENT24, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // glReadPixels cannot read a multisampled framebuffer, so a single-sampled colour copy is
    // added; it needs no depth.
    if (ok && samples > 0) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        storage(resolveRb_, GL_RGBA8, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The old buffers are already gone here, so a failure leaves the target empty with size 0 by
    // 0.
    if (!ok) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
    if (!resolveFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A multisample resolve needs source and destination rectangles of the same size, so scaling
    // waits until BlitToScreen.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_ ? resolveFbo_ : drawFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom up; pictures run top down.
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in; with a height of 5, rows 0 and 4 and rows 1 and 3 change
    // places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = rgba.data() + row * static_cast<size_t>(y);
        uint8_t* b = rgba.data() + row * static_cast<size_t>(height_ - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

void RenderTarget::BlitToScreen(int screenWidth, int screenHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_ ? resolveFbo_ : drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal size NEAREST copies the pixels exactly; LINEAR smooths only when the picture is
    // scaled.
    GLenum filter = (screenWidth == width_ && screenHeight == height_) ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace rf
