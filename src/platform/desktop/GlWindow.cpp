/*
 * Makes an SDL window with its OpenGL context and undoes both in the destructor. Create sets the
 * driver hint, starts SDL video, sets the GL attributes, then makes the window and the context, an
 * order SDL depends on. Each GlWindow holds one count on SDL's video subsystem, so several can
 * exist side by side.
 */
#include "platform/desktop/GlWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/desktop/render/GlApi.h"

namespace rf {

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& options, std::string& error) {
    // The driver is chosen when video starts, so the hint is given only if video is not yet
    // running. A driver named in the environment wins.
    if (!options.visible && std::getenv("SDL_VIDEODRIVER") == nullptr && SDL_WasInit(SDL_INIT_VIDEO) == 0)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError() +
                " (with no display, set SDL_VIDEODRIVER=offscreen)";
        return nullptr;
    }
    // From here the destructor balances the SDL_InitSubSystem above, on the failure paths too.
    std::unique_ptr<GlWindow> w(new GlWindow());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn into a framebuffer object of its own; the window only receives a blit.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // With high-density support the drawable can have more pixels than the width and height asked
    // for, so sizes are read back through drawableWidth and drawableHeight.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN) : SDL_WINDOW_HIDDEN;
    w->visible_ = options.visible;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("window could not be made: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("OpenGL 3.3 core context could not be made: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent.
    if (options.visible) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return w;
}

// Either handle may be null after a failed Create. The context goes before its window, and the
// video count last.
GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string GlWindow::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

// The context must be current; a string GL does not give becomes "?".
std::string GlWindow::glDescription() const {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " | " + str(GL_RENDERER);
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }
void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

int GlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace rf
