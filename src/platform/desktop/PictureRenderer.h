#pragma once
// Pictures of a world without a window: a hidden GL context (SDL's "offscreen" driver when
// SDL_VIDEODRIVER is unset, so no display is needed), a Renderer and, when a picture asks for the
// interface, a UiDrawer. RenderPicture is the one way a picture is made, also used by DesktopApp
// for pictures taken while its window is open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rf {

class Camera;
class GlWindow;
class RenderTarget;
class Renderer;
class UiDrawer;
class World;

inline constexpr int kPictureSamples = 4;  // multisampling of pictures

// Draws `world` from `camera` (the sky only when null), then its interface when `ui` is given,
// into `target` resized to `width` x `height`, and reads it back as RGBA rows from the top down.
// Needs the GL context of the renderer to be current; false when the target cannot be made.
bool RenderPicture(Renderer& renderer, UiDrawer* ui, RenderTarget& target, const World& world, const Camera* camera,
                   int width, int height, std::vector<uint8_t>& rgba);
// The same with the scene of one world under the interface of another (a battle world seen
// through the main world's camera, under the main world's screens).
bool RenderPicture(Renderer& renderer, UiDrawer* ui, RenderTarget& target, const World& scene, const Camera* camera,
                   const World& interface, int width, int height, std::vector<uint8_t>& rgba);

class PictureRenderer {
public:
    // Null with `error` filled when no GL 3.3 context can be made.
    static std::unique_ptr<PictureRenderer> Create(std::string& error);
    ~PictureRenderer();
    PictureRenderer(const PictureRenderer&) = delete;
    PictureRenderer& operator=(const PictureRenderer&) = delete;

    Renderer& renderer() { return *renderer_; }
    // The interface drawer (made on first use: it loads the font).
    UiDrawer& ui();
    const GlWindow& window() const { return *window_; }

    // RGBA rows from the top down; sides must lie in [1, 16384].
    bool Render(const World& world, const Camera& camera, int width, int height, std::vector<uint8_t>& rgba,
                bool withInterface = false);
    // `scene` from `camera` (the sky only when null) under the interface of `interface`.
    bool Render(const World& scene, const Camera* camera, const World& interface, int width, int height,
                std::vector<uint8_t>& rgba);
    // Renders and writes the picture atomically as a PNG file.
    bool RenderToPng(const World& world, const Camera& camera, int width, int height, const std::string& path,
                     std::string* error = nullptr, bool withInterface = false);
    // `scene` from `camera` (the sky only when null) under the interface of `interface`, as a PNG file.
    bool RenderToPng(const World& scene, const Camera* camera, const World& interface, int width, int height,
                     const std::string& path, std::string* error = nullptr);

private:
    PictureRenderer() = default;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiDrawer> ui_;
    std::unique_ptr<RenderTarget> target_;
};

}  // namespace rf
