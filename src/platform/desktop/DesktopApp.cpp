/*
 * Joins the window, renderer, interface drawer, sound device and input to one attached World and
 * runs them a frame at a time. Create builds the parts, Attach points them at a world, and
 * RunFrame measures time, polls events, runs the caller's step, then draws and swaps. width_ and
 * height_ remember the size last applied, and zeroing them makes ApplySize hand it out again. The
 * world pointers are borrowed: Detach and WorldLink between them clear world_ and input_ whichever
 * side goes first, and code that runs without a world tests for null.
 */
#include "platform/desktop/DesktopApp.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/PictureRenderer.h"
#include "platform/desktop/audio/AudioDevice.h"
#include "platform/desktop/audio/AudioPlayback.h"
#include "platform/input/InputPump.h"
#include "platform/input/InputSystem.h"
#include "platform/desktop/input/SdlInput.h"
#include "platform/desktop/render/RenderTarget.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "platform/ui/UiSystem.h"

namespace rf {

// Lives in the attached world; its destruction tells the app that the world is gone.
struct DesktopApp::WorldLink final : WorldSystem {
    explicit WorldLink(World& world) : WorldSystem(world) {}
    // app is null once Detach has run, so an old world that dies later cannot clear the pointers
    // to a newer one.
    ~WorldLink() override {
        if (!app) return;
        app->world_ = nullptr;
        app->input_ = nullptr;
    }
    int Order() const override { return 1000; }
    DesktopApp* app = nullptr;
};

std::unique_ptr<DesktopApp> DesktopApp::Create(const DesktopAppOptions& options, std::string& error) {
    GlWindowOptions wo;
    wo.title = options.title;
    wo.width = options.width;
    wo.height = options.height;
    wo.vsync = options.vsync;
    wo.visible = true;
    auto window = GlWindow::Create(wo, error);
    if (!window) return nullptr;
    std::unique_ptr<DesktopApp> app(new DesktopApp());
    app->window_ = std::move(window);
    app->renderer_ = std::make_unique<Renderer>();
    // A failure here destroys the half-built app, so the destructor must cope with ui_ still being
    // null.
    if (!app->renderer_->ok()) {
        error = app->renderer_->error();
        return nullptr;
    }
    // The drawer holds the ImGui context that the SDL backend attaches to, so it comes before the
    // backend's init.
    app->ui_ = std::make_unique<UiDrawer>();
    ImGui_ImplSDL2_InitForOpenGL(app->window_->sdlWindow(), app->window_->glContext());
    app->target_ = std::make_unique<RenderTarget>();
    app->sdlInput_ = std::make_unique<SdlInput>();
    app->samples_ = std::max(options.samples, 0);
    if (options.audio) app->audio_ = AudioDevice::Open(app->audioError_);
    // Starts the clock here, so the first frame's time step does not count from the counter's
    // origin.
    app->lastTicks_ = SDL_GetPerformanceCounter();
    // Comes last, as it uses sdlInput_ and target_.
    app->ApplySize();
    return app;
}

DesktopApp::~DesktopApp() {
    Detach();
    audio_.reset();
    // GL objects are deleted in whichever context is current, so the window's own is chosen first.
    // window_ itself is a member and goes after this body.
    if (window_) window_->MakeCurrent();
    if (ui_) {
        // The backend's shutdown acts on the current ImGui context, which may be that of the
        // pictures.
        ImGui::SetCurrentContext(ui_->context());
        ImGui_ImplSDL2_Shutdown();
    }
    pictureUi_.reset();
    ui_.reset();
    pictureTarget_.reset();
    target_.reset();
    renderer_.reset();
}

void DesktopApp::Detach() {
    if (audio_) audio_->Attach(nullptr);
    if (world_) world_->system<WorldLink>().app = nullptr;
    world_ = nullptr;
    input_ = nullptr;
    pump_ = nullptr;
}

void DesktopApp::Attach(World& world) {
    // Attaching the same world again skips the detach and only refreshes the connections below.
    if (world_ != &world) Detach();
    world_ = &world;
    world.system<WorldLink>().app = this;
    input_ = &world.system<InputSystem>();
    // A world attached before keeps the pump it got then.
    InputPump* pump = world.FindObjectOfType<InputPump>(true);
    pump_ = pump ? &pump->gameObject() : nullptr;
    EnsurePump();
    if (audio_) audio_->Attach(&world.system<AudioPlayback>());
    width_ = height_ = 0;  // apply the size to this world
    ApplySize();
    ui_->CollectGlyphs(world);
}

// Runs on Attach and again in each frame ahead of the callback, and does nothing while pump_ still
// refers to an object. DontDestroyOnLoad keeps the pump through scene changes.
void DesktopApp::EnsurePump() {
    if (!world_ || pump_) return;
    GameObject& go = world_->CreateObject("InputPump");
    go.AddComponent<InputPump>();
    world_->DontDestroyOnLoad(go);
    pump_ = &go;
}

void DesktopApp::SetCamera(Camera* camera) {
    camera_ = camera;
    // ApplySize clamps both sides to at least 1, so 0 never matches and the new camera gets its
    // size at once.
    width_ = height_ = 0;
    ApplySize();
}

Camera* DesktopApp::DrawnCamera() const {
    if (Camera* c = camera_.Get()) return c;
    return world_ ? Camera::main(*world_) : nullptr;
}

// Compares the drawable size with the one last applied and, on a difference, resizes the target
// and informs the interface and the camera.
void DesktopApp::ApplySize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    // Window units and drawable pixels differ on high-density displays: a 1280x720 window at scale
    // 2 has a 2560x1440 drawable. The input translator gets both, before the early return, as
    // either can change alone.
    SDL_GetWindowSize(window_->sdlWindow(), &pw, &ph);
    SDL_GL_GetDrawableSize(window_->sdlWindow(), &w, &h);
    // Keeps the target at least one pixel wide and high when the drawable reports 0.
    w = std::max(w, 1);
    h = std::max(h, 1);
    sdlInput_->SetWindowSize({static_cast<float>(pw), static_cast<float>(ph)}, {static_cast<float>(w), static_cast<float>(h)});
    Camera* cam = DrawnCamera();
    // The main camera can change while the window does not, so its own pixel size is checked too.
    const bool cameraAgrees = !cam || (cam->pixelWidth == w && cam->pixelHeight == h);
    if (w == width_ && h == height_ && cameraAgrees) return;
    width_ = w;
    height_ = h;
    target_->Resize(w, h, samples_);
    if (!world_) return;
    world_->system<UiSystem>().SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    if (cam) {
        cam->pixelWidth = w;
        cam->pixelHeight = h;
    }
}

void DesktopApp::PollEvents() {
    SDL_Event e;
    // Reads the current ImGui context, which RunFrame selects before calling this.
    const ImGuiIO& io = ImGui::GetIO();
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) quit_ = true;
        // SDL_QUIT comes by itself only when the last window closes, so the close event is watched
        // as well. Both are handled before the input_ test, so quitting works without a world.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (!input_) continue;
        // Developer ImGui windows keep the pointer and keys they are using.
        const bool mouseEvent = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
        const bool keyEvent = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
        // Only buttons, wheel and keys are held back; pointer motion still goes to Translate.
        if ((mouseEvent && io.WantCaptureMouse) || (keyEvent && io.WantCaptureKeyboard)) continue;
        sdlInput_->Translate(e, *input_);
    }
}

bool DesktopApp::RunFrame(const FrameCallback& frame) {
    if (quit_) return false;
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    lastTicks_ = now;
    // A stall of 2 s reaches the callback as 0.25 s, so one long pause does not become one huge
    // step.
    dt = std::clamp(dt, 0.0f, 0.25f);

    window_->MakeCurrent();
    ImGui::SetCurrentContext(ui_->context());
    // Events are translated with the present size; the second call after polling picks up a resize
    // that arrived among them.
    ApplySize();
    PollEvents();
    ApplySize();
    EnsurePump();
    ImGui_ImplSDL2_NewFrame();
    ui_->BeginFrame(width_, height_, dt);

    auto step = [&] {
        // The count shows whether the callback handed the input over: 7 before and 7 after means
        // no pump ran, so Publish is called here; 8 after means it was done.
        const uint64_t published = input_ ? input_->publishCount() : 0;
        if (frame) frame(dt);
        if (input_ && input_->publishCount() == published) input_->Publish();
        if (audio_) audio_->Pump();
    };
    if (!stepWhileDrawing) step();

    // The callback may have made another GL context current.
    window_->MakeCurrent();
    if (world_) {
        if (Camera* cam = DrawnCamera()) renderer_->Draw(sceneWorld_ ? *sceneWorld_ : *world_, *cam, *target_);
        else renderer_->DrawSkyOnly(*target_);
        if (drawInterface) ui_->Draw(*world_);
    } else {
        renderer_->DrawSkyOnly(*target_);
    }
    if (stepWhileDrawing) {
        // Submits the commands already recorded, so the GL can work on them while the step uses
        // the CPU.
        renderer_->Flush();
        step();
        window_->MakeCurrent();
    }
    // A picture taken in the callback binds its own target, so the window's is bound again.
    // EndFrame follows the step in both modes, which lets ImGui windows opened by the callback
    // appear in this frame.
    target_->Bind();
    ui_->EndFrame();
    target_->Resolve();
    target_->BlitToScreen(width_, height_);
    window_->Swap();
    return !quit_;
}

void DesktopApp::Run(const FrameCallback& frame) {
    while (RunFrame(frame)) {
    }
}

bool DesktopApp::RenderPicture(const Camera& camera, int width, int height, std::vector<uint8_t>& rgba, bool withInterface) {
    if (!world_) return false;
    window_->MakeCurrent();
    // A separate target leaves the size and contents of the window's target alone when a picture
    // is taken mid-frame.
    if (!pictureTarget_) pictureTarget_ = std::make_unique<RenderTarget>();
    UiDrawer* drawer = withInterface ? &pictureUi() : nullptr;
    // The rf:: prefix is needed because the member of the same name hides the free function.
    return rf::RenderPicture(*renderer_, drawer, *pictureTarget_, sceneWorld_ ? *sceneWorld_ : *world_, &camera, *world_, width,
                             height, rgba);
}

UiDrawer& DesktopApp::pictureUi() {
    // Pictures have an ImGui context of their own, as the window's frame may be open.
    if (!pictureUi_) {
        window_->MakeCurrent();
        pictureUi_ = std::make_unique<UiDrawer>();
    }
    return *pictureUi_;
}

}  // namespace rf
