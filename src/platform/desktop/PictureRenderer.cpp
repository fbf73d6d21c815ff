/*
 * Renders worlds into an off-screen target and returns the pixels or writes them as PNG. The free
 * RenderPicture with two worlds does the work: it sizes the target, draws the scene, lays the
 * interface over it, resolves and reads back. PictureRenderer supplies a hidden window's context,
 * a renderer, a reusable target and a drawer made on demand, and its methods make that context
 * current before drawing.
 */
#include "platform/desktop/PictureRenderer.h"

#include "platform/desktop/GlWindow.h"
#include "platform/raster/PngWriter.h"
#include "platform/desktop/render/RenderTarget.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/desktop/ui/UiDrawer.h"

namespace rf {

bool RenderPicture(Renderer& renderer, UiDrawer* ui, RenderTarget& target, const World& world, const Camera* camera,
                   int width, int height, std::vector<uint8_t>& rgba) {
    // One world serves as both scene and interface.
    return RenderPicture(renderer, ui, target, world, camera, world, width, height, rgba);
}

bool RenderPicture(Renderer& renderer, UiDrawer* ui, RenderTarget& target, const World& scene, const Camera* camera,
                   const World& interface, int width, int height, std::vector<uint8_t>& rgba) {
    // When a multisampled target cannot be made, the picture is tried once more without
    // multisampling before giving up.
    if (!target.Resize(width, height, kPictureSamples) && !target.Resize(width, height, 0)) return false;
    if (camera) renderer.Draw(scene, *camera, target);
    else renderer.DrawSkyOnly(target);
    if (ui) {
        // Glyphs are gathered before the frame opens, because ImGui's font atlas must not change
        // during a frame.
        ui->CollectGlyphs(interface);
        target.Bind();
        // A fixed step of 1/60 s keeps the picture independent of how long rendering takes.
        ui->BeginFrame(width, height, 1.0f / 60.0f);
        ui->Draw(interface);
        ui->EndFrame();
    }
    // Multisampled pixels cannot be read directly, so they are first resolved to single samples.
    target.Resolve();
    target.ReadPixels(rgba);
    return true;
}

std::unique_ptr<PictureRenderer> PictureRenderer::Create(std::string& error) {
    GlWindowOptions options;
    options.title = "Ragfield pictures";
    // The window only carries the context, so 16x16 is enough; the target takes the size of each
    // picture.
    options.width = 16;
    options.height = 16;
    options.visible = false;
    auto window = GlWindow::Create(options, error);
    if (!window) return nullptr;
    std::unique_ptr<PictureRenderer> p(new PictureRenderer());
    p->window_ = std::move(window);
    p->renderer_ = std::make_unique<Renderer>();
    if (!p->renderer_->ok()) {
        error = p->renderer_->error();
        return nullptr;
    }
    p->target_ = std::make_unique<RenderTarget>();
    return p;
}

PictureRenderer::~PictureRenderer() {
    // GL objects go while their context is still current.
    if (window_) window_->MakeCurrent();
    // These are reset by hand while window_, a member destroyed after this body, still holds the
    // context.
    ui_.reset();
    target_.reset();
    renderer_.reset();
}

UiDrawer& PictureRenderer::ui() {
    if (!ui_) {
        // The drawer's GL objects must be made in this window's context.
        window_->MakeCurrent();
        ui_ = std::make_unique<UiDrawer>();
    }
    return *ui_;
}

bool PictureRenderer::Render(const World& world, const Camera& camera, int width, int height, std::vector<uint8_t>& rgba,
                             bool withInterface) {
    UiDrawer* drawer = withInterface ? &ui() : nullptr;
    // Needed even after ui(), which makes the context current only when it creates the drawer.
    window_->MakeCurrent();
    return RenderPicture(*renderer_, drawer, *target_, world, &camera, width, height, rgba);
}

bool PictureRenderer::RenderToPng(const World& world, const Camera& camera, int width, int height, const std::string& path,
                                  std::string* error, bool withInterface) {
    std::vector<uint8_t> rgba;
    // Nothing is written when rendering fails, so a file already at the path stays as it was.
    if (!Render(world, camera, width, height, rgba, withInterface)) {
        if (error) *error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    return WritePng(path, rgba.data(), width, height, error);
}

bool PictureRenderer::Render(const World& scene, const Camera* camera, const World& interface, int width, int height,
                             std::vector<uint8_t>& rgba) {
    // This overload has no switch for the interface: the drawer is always made and used, even when
    // the camera is null.
    UiDrawer& drawer = ui();
    window_->MakeCurrent();
    return RenderPicture(*renderer_, &drawer, *target_, scene, camera, interface, width, height, rgba);
}

bool PictureRenderer::RenderToPng(const World& scene, const Camera* camera, const World& interface, int width, int height,
                                  const std::string& path, std::string* error) {
    std::vector<uint8_t> rgba;
    if (!Render(scene, camera, interface, width, height, rgba)) {
        if (error) *error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    return WritePng(path, rgba.data(), width, height, error);
}

}  // namespace rf
