// Device events through SdlInput and the InputSystem to the interface and the key state.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/input/InputPump.h"
#include "platform/input/InputSystem.h"
#include "platform/desktop/input/SdlInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace rf {
namespace {

// Writes down what reaches its object: its Start and the pointer events with their pointer ids.
class Recorder : public Behaviour<Recorder>, public IPointerHandler {
public:
    // Not owned, and it must be set before the object's first frame, because Start already writes
    // through it.
    std::vector<std::string>* log = nullptr;
    void Start() override { log->push_back("start"); }
    uint32_t HandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerDown(const PointerEvent& e) override { log->push_back("down " + std::to_string(e.pointerId)); }
    void OnPointerUp(const PointerEvent& e) override { log->push_back("up " + std::to_string(e.pointerId)); }
    void OnPointerClick(const PointerEvent& e) override { log->push_back("click " + std::to_string(e.pointerId)); }
};

// Fills only the union member that fits the type, since motion and button events lay out their
// fields differently. Coordinates are window pixels with y counted down from the top. A wheel
// event fits neither branch, so the tests build it by hand.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, so callers divide pixels by the window's
// size: 340 / 1280 across and 0.5 down is the pixel (340, 360), the centre of A.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    // Window, drawable and screen all have one size, so a window pixel is one screen unit and
    // expected positions need no scaling. Only y turns over: window y runs down, while canvas and
    // touch positions run up.
    void SetUp() override {
        world.CreateObject("Input").AddComponent<InputPump>();
        input = &world.system<InputSystem>();
        world.system<UiSystem>().SetScreenSize({1280, 720});
        sdl.SetWindowSize({1280, 720}, {1280, 720});
        canvas = &world.CreateObject("Canvas").AddComponent<Canvas>();
        // A on the left, B on the right; in window coordinates their centres are (340, 360) and (940, 360).
        a = &AddButton("A", -300, logA);
        // The canvas origin is the screen's middle, so B is centred at 640 + 300 = 940 and, being
        // 200 by 100, covers window x 840 to 1040 and y 310 to 410.
        b = &AddButton("B", 300, logB);
        // Runs the recorders' Start now, so that clearing the logs leaves only what a test's own
        // events cause.
        world.StepFrame();
        logA.clear();
        logB.clear();
    }
    // Both the recorder and the click listener write to the one log, so a test can check their
    // order too. They hold it by address, so the vector must stay where it is while frames run.
    Button& AddButton(const char* name, float x, std::vector<std::string>& log) {
        GameObject& go = world.CreateObject(name, &canvas->transform());
        Image& img = go.AddComponent<Image>();
        img.SetLocalPosition({x, 0});
        img.SetSize({200, 100});
        go.AddComponent<Recorder>().log = &log;
        Button& button = go.AddComponent<Button>();
        button.onClick.AddListener([&log] { log.push_back("listener"); });
        return button;
    }
    // A failed ASSERT here leaves only this helper, so the test is marked failed but goes on.
    // Events that are meant to be dropped, such as the mouse copy of a touch, must be accepted as
    // well.
    void Send(const SDL_Event& e) { ASSERT_TRUE(sdl.Translate(e, *input)); }

    World world;
    InputSystem* input = nullptr;
    SdlInput sdl;
    Canvas* canvas = nullptr;
    Button *a = nullptr, *b = nullptr;
    std::vector<std::string> logA, logB;
};

TEST_F(InputTest, TheMouseIsFingerMinusOneAndItsReleaseGoesToThePressedButton) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 340, 360));
    EXPECT_TRUE(logA.empty());  // queued until the frame hands it over
    world.StepFrame();
    EXPECT_EQ(logA, std::vector<std::string>{"down -1"});
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).fingerId, kMousePointer);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input->GetTouch(0).position, (Vector2{340, 360}));
    EXPECT_TRUE(input->GetMouseButtonDown(0));

    // Dragged over to B and released there: A keeps the press, nobody clicks.
    Send(Mouse(SDL_MOUSEMOTION, 940, 300));
    world.StepFrame();
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Moved);
    // The pointer went from window y 360 to 300, which is up the screen, so the y delta is +60.
    EXPECT_EQ(input->GetTouch(0).deltaPosition, (Vector2{600, 60}));
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    Send(Mouse(SDL_MOUSEBUTTONUP, 940, 300));
    world.StepFrame();
    // The press captures the pointer: the release over B is still reported to A, and without a
    // click because it did not end over A.
    EXPECT_EQ(logA, (std::vector<std::string>{"down -1", "up -1"}));
    EXPECT_TRUE(logB.empty());
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the frame that reports its end and is gone in the next.
    world.StepFrame();
    EXPECT_EQ(input->touchCount(), 0);

    // A press and release on A within one frame is a click.
    logA.clear();
    // Both events wait in the queue for the same frame, so neither may overwrite the other. The
    // small move between them stays inside A and still counts as a click.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 330, 350));
    Send(Mouse(SDL_MOUSEBUTTONUP, 335, 352));
    world.StepFrame();
    EXPECT_EQ(logA, (std::vector<std::string>{"down -1", "up -1", "click -1", "listener"}));
}

TEST_F(InputTest, TheRightButtonAndTheWheelAreMouseStateOnly) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 340, 360, SDL_BUTTON_RIGHT));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    Send(wheel);
    world.StepFrame();
    EXPECT_TRUE(logA.empty());
    EXPECT_EQ(input->touchCount(), 0);
    EXPECT_TRUE(input->GetMouseButton(1));
    EXPECT_TRUE(input->GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(input->mouseWheel(), 2.0f);
    Send(Mouse(SDL_MOUSEMOTION, 360, 350));
    world.StepFrame();
    // Measured from the button event at (340, 360), which also set the mouse's position: 20 to the
    // right and 10 up.
    EXPECT_EQ(input->mouseDelta(), (Vector2{20, 10}));
    EXPECT_FLOAT_EQ(input->mouseWheel(), 0.0f);
    EXPECT_FALSE(input->GetMouseButtonDown(1));
}

TEST_F(InputTest, InputHandedOverInAFrameThatStepsNothingIsSeenByTheNextFrame) {
    // The window publishes itself when its frame steps no world frame (a fast display): the next
    // frame's own publish must not wipe the key press, the wheel or the mouse's movement before
    // any component has seen them.
    Send(Mouse(SDL_MOUSEMOTION, 100, 100));
    // Uses up the jump to (100, 100), so the movement checked below counts from there.
    world.StepFrame();
    Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    Send(wheel);
    Send(Mouse(SDL_MOUSEMOTION, 110, 100));
    // First of two publishes with no world step between them; what it hands over has to add up
    // with the second one's input.
    input->Publish();
    Send(wheel);
    Send(Mouse(SDL_MOUSEMOTION, 130, 100));
    Send(KeyEvent(SDL_KEYUP, SDLK_SPACE));
    input->Publish();
    world.StepFrame();
    // Press and release came in different publishes, yet the one frame that follows sees both
    // edges, with the key no longer held.
    EXPECT_TRUE(input->GetKeyDown(Key::Space));
    EXPECT_TRUE(input->GetKeyUp(Key::Space));
    EXPECT_FALSE(input->GetKey(Key::Space));
    EXPECT_FLOAT_EQ(input->mouseWheel(), 2.0f);
    // The sum of both publishes, 10 + 20 pixels; keeping only the last would give 20.
    EXPECT_EQ(input->mouseDelta(), (Vector2{30, 0}));
    world.StepFrame();  // and by that frame only
    EXPECT_FALSE(input->GetKeyDown(Key::Space));
    EXPECT_FLOAT_EQ(input->mouseWheel(), 0.0f);
    EXPECT_EQ(input->mouseDelta(), (Vector2{0, 0}));
}

TEST_F(InputTest, AComponentStartsBeforeItsFirstInput) {
    std::vector<std::string> log;
    GameObject& go = world.CreateObject("Late", &canvas->transform());
    Image& img = go.AddComponent<Image>();
    img.SetLocalPosition({0, 200});  // window (640, 160)
    img.SetSize({100, 100});
    go.AddComponent<Recorder>().log = &log;
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 640, 160));  // in the same frame as the object was made
    world.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "down -1"}));
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrame) {
    Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    world.StepFrame();
    EXPECT_TRUE(input->backPressed());
    EXPECT_TRUE(input->GetKey(Key::Escape));
    world.StepFrame();  // seen by one frame only, though still held
    EXPECT_FALSE(input->backPressed());
    EXPECT_TRUE(input->GetKey(Key::Escape));
    // A repeat arrives as another key-down while the key is held, and must not count as a fresh
    // press.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true));  // key repeat
    world.StepFrame();
    EXPECT_FALSE(input->backPressed());
    Send(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_p));
    world.StepFrame();
    EXPECT_TRUE(input->GetKeyUp(Key::Escape));
    EXPECT_FALSE(input->GetKey(Key::Escape));
    EXPECT_TRUE(input->GetKeyDown(Key::P));
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_F3), Key::F3);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_7), Key::Num7);
}

TEST_F(InputTest, FingersAreTouchesNumberedFromZeroAndMouseCopiesOfThemAreDropped) {
    Send(Finger(SDL_FINGERDOWN, 100, 340.0f / 1280, 0.5f));  // on A
    Send(Finger(SDL_FINGERDOWN, 200, 940.0f / 1280, 0.5f));  // on B
    // SDL marks a mouse event made from a touch with this id. Were it let through, A would also
    // log "down -1" and there would be three touches.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 340, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    world.StepFrame();
    EXPECT_EQ(logA, std::vector<std::string>{"down 0"});
    EXPECT_EQ(logB, std::vector<std::string>{"down 1"});
    ASSERT_EQ(input->touchCount(), 2);
    EXPECT_EQ(input->GetTouch(1).position, (Vector2{940, 360}));
    Send(Finger(SDL_FINGERUP, 100, 340.0f / 1280, 0.5f));
    // Finger 100 lifts earlier in the same frame, so this one becomes pointer 0. At 0.45 of 720 it
    // lands on y 324, still inside B.
    Send(Finger(SDL_FINGERDOWN, 300, 940.0f / 1280, 0.45f));  // the freed number is taken again
    world.StepFrame();
    EXPECT_EQ(logA, (std::vector<std::string>{"down 0", "up 0", "click 0", "listener"}));
    // Two pointers can hold one button at once: 0 is the new finger, 1 the one that has been down
    // on B since the first frame.
    EXPECT_EQ(world.system<UiSystem>().PressedObject(0), &b->gameObject());
    EXPECT_EQ(world.system<UiSystem>().PressedObject(1), &b->gameObject());
}

TEST_F(InputTest, LosingTheFocusReleasesEveryPointerAndKey) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 340, 360));
    Send(Finger(SDL_FINGERDOWN, 5, 940.0f / 1280, 0.5f));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    world.StepFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    world.StepFrame();
    // Cancelled touches are still reported for one frame, so that components can see how they
    // ended.
    ASSERT_EQ(input->touchCount(), 2);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input->GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(world.system<UiSystem>().PressedObject(kMousePointer), nullptr);
    EXPECT_EQ(world.system<UiSystem>().PressedObject(0), nullptr);
    EXPECT_EQ(logA.back(), "listener");  // a cancel counts as a release over the button
    EXPECT_TRUE(input->GetKeyUp(Key::Space));
    EXPECT_FALSE(input->GetKey(Key::Space));
}

}  // namespace
}  // namespace rf
