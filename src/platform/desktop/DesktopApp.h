#pragma once
// The game on a desktop: a resizable window with an OpenGL 3.3 context, the renderer, the
// interface drawer, the sound device and the device input, around one World.
//
// Each displayed frame (RunFrame): SDL events become InputSystem events (queued); an ImGui frame
// opens; the frame callback runs and steps the world as it likes (any number of StepFrame calls,
// also none); the sound device is topped up; the world is drawn from the camera into an off-screen
// target, the interface over it, and the target is blitted to the window.
//
// First-frame order: queued input is handed over by an InputPump component's Update, which runs
// after the frame's Starts, so every component starts before it gets input. Attach makes the pump
// before the game's own objects, so it updates first. When a callback steps no frame (a paused
// game), the app hands the input over itself after the callback, so the interface still answers.
//
// Ownership: the app owns the window, the GL objects, the interface drawers and the sound device;
// the world is the caller's. Attach leaves a small link system in the world, so a world destroyed
// before the app detaches itself (the app then draws only the sky, and its sound device plays
// nothing), and an app destroyed first detaches from the world it was attached to. Teardown of the
// app: sound device, interface backends, GL objects, then the window and its context.
//
// The app keeps the interface's screen size and the drawn camera's pixel size equal to the
// window's drawable size, so touches, rays through screen points and pictures agree.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace rf {

class AudioDevice;
class Camera;
class GameObject;
class GlWindow;
class InputSystem;
class RenderTarget;
class Renderer;
class SdlInput;
class UiDrawer;
class World;

struct DesktopAppOptions {
    std::string title = "Ragfield";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool audio = true;
    int samples = 0;  // multisampling of the window's picture
};

class DesktopApp {
public:
    using FrameCallback = std::function<void(float realDt)>;

    // Null with `error` filled when the window or its GL context cannot be made. A missing sound
    // device is not an error (the game runs silent; see audioError()).
    static std::unique_ptr<DesktopApp> Create(const DesktopAppOptions& options, std::string& error);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Connects the app to `world` (again, after another world was shown): makes its input pump (call before the game builds its scenes),
    // sets the interface's screen size, plays the world's AudioPlayback on the device and puts the
    // characters of the texts already present into the font atlas.
    void Attach(World& world);
    // One displayed frame (see above); false once the window was closed or RequestQuit was called.
    bool RunFrame(const FrameCallback& frame);
    // Frames until quit.
    void Run(const FrameCallback& frame);
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // The camera drawn from; null (the default) means the world's main camera.
    void SetCamera(Camera* camera);
    // The world whose scene is drawn under the attached world's interface (a game's battle
    // world, seen through the attached world's camera); null (the default) means the attached
    // world. The caller clears it before that world goes.
    void SetSceneWorld(World* world) { sceneWorld_ = world; }
    // Draws the game's interface over the scene (on by default).
    bool drawInterface = true;
    // When set, a frame draws the world as the last frame left it, lets the GL rasterise that
    // picture while the frame's callback runs, then shows it: the step and the drawing overlap,
    // and the picture shown is one step behind. Off by default; the timedemo sets it.
    bool stepWhileDrawing = false;

    // A picture of what the window shows (the scene world, else the attached one) from `camera` at
    // any size, as RGBA rows from the top down, with or without the attached world's interface;
    // usable inside a frame callback.
    bool RenderPicture(const Camera& camera, int width, int height, std::vector<uint8_t>& rgba, bool withInterface);
    // The interface drawer of pictures (its own ImGui context, made on first use), for pictures
    // the caller registers there too.
    UiDrawer& pictureUi();

    Renderer& renderer() { return *renderer_; }
    UiDrawer& ui() { return *ui_; }
    GlWindow& window() { return *window_; }
    // The world's input, or null before Attach and once the attached world is gone.
    InputSystem* input() const { return input_; }
    World* world() const { return world_; }
    AudioDevice* audio() const { return audio_.get(); }
    const std::string& audioError() const { return audioError_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct WorldLink;
    DesktopApp() = default;
    void Detach();
    void PollEvents();
    void ApplySize();
    void EnsurePump();
    Camera* DrawnCamera() const;

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiDrawer> ui_, pictureUi_;
    std::unique_ptr<RenderTarget> target_, pictureTarget_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<SdlInput> sdlInput_;
    std::string audioError_;
    World* world_ = nullptr;
    World* sceneWorld_ = nullptr;
    InputSystem* input_ = nullptr;
    Ref<GameObject> pump_;
    Ref<Camera> camera_;
    int samples_ = 0;
    int width_ = 0, height_ = 0;
    uint64_t lastTicks_ = 0;
    bool quit_ = false;
};

}  // namespace rf
