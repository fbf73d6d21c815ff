#pragma once
// An SDL window with an OpenGL 3.3 core context. A visible window is resizable and shows what is
// blitted to it; a hidden one only carries the context for off-screen rendering. A hidden window
// asked for while SDL_VIDEODRIVER is unset uses SDL's "offscreen" driver (EGL, software GL through
// mesa), so pictures need no display. Sizes are in pixels of the drawable.
#include <memory>
#include <string>

struct SDL_Window;

namespace rf {

struct GlWindowOptions {
    std::string title = "Ragfield";
    int width = 1280;
    int height = 720;
    bool visible = true;
    bool vsync = true;
};

class GlWindow {
public:
    // Null with `error` filled when SDL video, the window or the GL 3.3 context cannot be made.
    static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    bool visible() const { return visible_; }
    // Name of the SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string videoDriver() const;
    // GL_VERSION and GL_RENDERER of the context.
    std::string glDescription() const;

    void MakeCurrent();
    void Swap();
    int drawableWidth() const;
    int drawableHeight() const;

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool visible_ = false;
};

}  // namespace rf
