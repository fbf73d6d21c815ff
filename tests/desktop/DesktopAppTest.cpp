// The window's frame loop on SDL's offscreen driver: events pushed into SDL's queue reach the
// interface, the window's size reaches the interface and the camera, pictures come out.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <cstdlib>

#include "desktop/DesktopScene.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/audio/AudioSource.h"
#include "platform/desktop/audio/AudioDevice.h"
#include "platform/desktop/audio/AudioPlayback.h"
#include "platform/desktop/audio/ClipSynth.h"
#include "platform/input/InputPump.h"
#include "platform/input/InputSystem.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace rf {
namespace {

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// An app on the off-screen driver with the dummy sound device (unless the caller chose others).
std::unique_ptr<DesktopApp> OpenApp(int width, int height, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    DesktopAppOptions options;
    options.width = width;
    options.height = height;
    return DesktopApp::Create(options, error);
}

TEST(DesktopAppTest, FramesDeliverInputWhetherOrNotTheWorldSteps) {
    std::string error;
    auto app = OpenApp(320, 180, error);
    ASSERT_NE(app, nullptr) << error;

    World world;
    app->Attach(world);
    Camera& cam = test::AddCamera(world, {0, 3, -10}, {0, 1, 0}, 1280, 720);
    test::AddUnit(world, {0, 0, 0}, true);
    Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    GameObject& go = world.CreateObject("Button", &canvas.transform());
    go.AddComponent<Image>().SetSize({100, 60});  // the middle of the window
    int clicks = 0;
    go.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    auto step = [&](float) { world.StepFrame(1.0f / 60.0f); };
    ASSERT_TRUE(app->RunFrame(step));
    // The window's size is the interface's screen and the drawn camera's picture size.
    EXPECT_EQ(world.system<UiSystem>().screenSize(), (Vector2{320, 180}));
    EXPECT_EQ(cam.pixelWidth, 320);
    EXPECT_EQ(cam.pixelHeight, 180);
    EXPECT_GT(app->renderer().stats().instances + app->renderer().stats().impostors, 0);

    PushMouse(SDL_MOUSEBUTTONDOWN, 160, 90);
    PushMouse(SDL_MOUSEBUTTONUP, 160, 90);
    ASSERT_TRUE(app->RunFrame(step));
    EXPECT_EQ(clicks, 1);
    // A paused game steps no frame; the interface still answers.
    const uint64_t frames = world.clock().frameCount();
    PushMouse(SDL_MOUSEBUTTONDOWN, 160, 90);
    PushMouse(SDL_MOUSEBUTTONUP, 160, 90);
    ASSERT_TRUE(app->RunFrame([](float) {}));
    EXPECT_EQ(world.clock().frameCount(), frames);
    EXPECT_EQ(clicks, 2);

    // Pictures at another size, inside or outside a frame, leave the window's camera alone.
    std::vector<uint8_t> px;
    ASSERT_TRUE(app->RenderPicture(cam, 64, 48, px, true));
    EXPECT_EQ(px.size(), 64u * 48u * 4u);
    EXPECT_EQ(cam.pixelWidth, 320);

    // With a sound device the voices advance by what the device takes.
    if (app->audio()) {
        AudioPlayback& playback = world.system<AudioPlayback>();
        EXPECT_TRUE(playback.deviceDriven());
        GameObject& sound = world.CreateObject("Sound");
        AudioSource& src = sound.AddComponent<AudioSource>();
        src.clip = {"MusicMenu", 9.0f};
        src.loop = true;
        ClipSynth::Get(SynthSound::MusicMenu);  // rendered, as it is long before a track plays
        src.Play();
        ASSERT_TRUE(app->RunFrame(step));
        ASSERT_NE(playback.VoiceOf(src), nullptr);
        EXPECT_TRUE(playback.VoiceOf(src)->isPlaying());
        EXPECT_GT(playback.VoiceOf(src)->positionSamples(), 0);
    } else {
        ADD_FAILURE() << "no audio device with the dummy driver: " << app->audioError();
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app->RunFrame(step));
}

// The window closing after its world (the game's order: the battle session goes first) or before it
// leaves nothing pointing into freed memory; the sanitizer build checks the memory itself.
TEST(DesktopAppTest, AWorldAndItsWindowCloseInEitherOrder) {
    std::string error;
    auto app = OpenApp(160, 90, error);
    ASSERT_NE(app, nullptr) << error;
    ASSERT_NE(app->audio(), nullptr) << app->audioError();
    {
        World world;
        app->Attach(world);
        ASSERT_TRUE(app->RunFrame([&](float) { world.StepFrame(1.0f / 60.0f); }));
        EXPECT_EQ(app->world(), &world);
    }
    // The world went first: the app knows, still draws its window and destroys cleanly.
    EXPECT_EQ(app->world(), nullptr);
    EXPECT_EQ(app->input(), nullptr);
    EXPECT_TRUE(app->RunFrame([](float) {}));

    // The app goes first: the world's sound follows frame time again and keeps stepping.
    auto world = std::make_unique<World>();
    app->Attach(*world);
    AudioPlayback& playback = world->system<AudioPlayback>();
    EXPECT_TRUE(playback.deviceDriven());
    app.reset();
    EXPECT_FALSE(playback.deviceDriven());
    world->StepFrame(1.0f / 60.0f);
    world.reset();
}

}  // namespace
// The window follows the world it shows: a second world gets its own pump and the clicks; back
// on the first, its pump (made before its scene) serves again and no second one is made.
TEST(DesktopAppTest, AWorldAttachedAgainKeepsItsPumpAndGetsTheInput) {
    World first, second;  // outlive the app, which holds on to the last one attached
    std::string error;
    auto app = OpenApp(320, 180, error);
    ASSERT_NE(app, nullptr) << error;

    int clicks[2] = {0, 0};
    for (World* w : {&first, &second}) {
        app->Attach(*w);
        Canvas& canvas = w->CreateObject("Canvas").AddComponent<Canvas>();
        GameObject& go = w->CreateObject("Button", &canvas.transform());
        go.AddComponent<Image>().SetSize({100, 60});
        int& count = clicks[w == &second];
        go.AddComponent<Button>().onClick.AddListener([&count] { ++count; });
    }
    auto pumps = [](World& w) {
        int n = 0;
        w.ForEachActiveRoot([&](const GameObject& go) { n += go.GetComponent<InputPump>() ? 1 : 0; });
        return n;
    };
    EXPECT_EQ(pumps(second), 1);
    auto click = [&](World& w) {
        PushMouse(SDL_MOUSEBUTTONDOWN, 160, 90);
        PushMouse(SDL_MOUSEBUTTONUP, 160, 90);
        ASSERT_TRUE(app->RunFrame([&](float) { w.StepFrame(1.0f / 60.0f); }));
    };
    click(second);
    app->Attach(first);
    click(first);
    EXPECT_EQ(pumps(first), 1);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);
}

}  // namespace rf

namespace rf {
namespace {

// A picture taken in the window shows what the window shows: the battle world's scene under the
// attached world's interface, laid out at whatever size the interface has then.
TEST(DesktopAppTest, APictureShowsTheSceneWorldUnderTheInterface) {
    std::string error;
    auto app = OpenApp(320, 180, error);
    ASSERT_NE(app, nullptr) << error;
    World screens, battle;
    app->Attach(screens);
    Camera& cam = test::AddCamera(screens, {0, 1, -4}, {0, 1, 0}, 320, 180);
    test::AddUnit(battle, {0, 0, 0}, true);
    Canvas& canvas = screens.CreateObject("Canvas").AddComponent<Canvas>();
    Image& corner = screens.CreateObject("Corner", &canvas.transform()).AddComponent<Image>();
    corner.color = Color::FromBytes(255, 0, 0);
    corner.SetAnchors({{0, 0}, {0, 0}, {0, 0}, {40, 40}});
    corner.SetPivot({0, 0});
    ASSERT_TRUE(app->RunFrame([&](float) { screens.StepFrame(1.0f / 60.0f); }));

    auto pixel = [](const std::vector<uint8_t>& px, int w, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return std::array<uint8_t, 3>{px[i], px[i + 1], px[i + 2]};
    };
    std::vector<uint8_t> sky, shown;
    ASSERT_TRUE(app->RenderPicture(cam, 200, 200, sky, true));
    app->SetSceneWorld(&battle);
    screens.system<UiSystem>().SetScreenSize({200, 200});
    ASSERT_TRUE(app->RenderPicture(cam, 200, 200, shown, true));
    app->SetSceneWorld(nullptr);
    EXPECT_NE(pixel(shown, 200, 100, 100), pixel(sky, 200, 100, 100));  // the unit stands there
    EXPECT_EQ(pixel(shown, 200, 5, 195), (std::array<uint8_t, 3>{255, 0, 0}));  // the corner, bottom left
}

}  // namespace
}  // namespace rf
