/*
 * Pushes hand-made events into SDL's queue and checks that the SDL backend turns them into the
 * right Input state. The fixture starts the event subsystem, installs an InputSystem with that
 * backend and gives it a window size; a test then pushes events, ticks once and reads Input.
 * Pushed events have no effect until a tick drains the queue.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInputBackend.h"

using namespace engine;

namespace {
// SDL's event queue without a window: events are pushed the way SDL would deliver them.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops events left in the queue by starting SDL or by an earlier test, which the first
        // tick would otherwise read as input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        auto* sys = Runtime::Get().AddSystem<InputSystem>(std::make_unique<SdlInputBackend>());
        // The input system owns the backend; this pointer only borrows it.
        backend = sys->backendAs<SdlInputBackend>();
        backend->SetWindowSize(400, 300, 800, 600);  // a high-density screen: 2 pixels per point
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL copies the event into its queue, so a local value is enough. It returns 1 when the event
    // was queued, 0 when a filter dropped it and a negative number on error. A failed check leaves
    // only this helper, not the calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        // Says which mouse sent the event. SDL_TOUCH_MOUSEID here marks a click that SDL made up
        // from a touch.
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        // Finger positions are fractions of the window from 0 to 1, while mouse positions are in
        // points.
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = static_cast<Uint8>(repeat);
        return e;
    }
    static void Frame() { Runtime::Get().Tick(1.0f / 60.0f); }

    SdlInputBackend* backend = nullptr;
};
}  // namespace

TEST_F(SdlEvents, LeftButtonIsOneFingerInBottomLeftPixels) {
    Push(Button(SDL_MOUSEBUTTONDOWN, 100, 50));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y down from the top: 50 of 300 points leaves 250 below, and at 2 pixels per point
    // (100, 50) becomes (200, 500).
    EXPECT_EQ(Input::mousePosition(), Vector3(200, 500, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 500));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 40;
    Push(move);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // 10 points right and 10 up are 20 pixels each; the smaller SDL y gives a positive delta.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 20));
    Push(Button(SDL_MOUSEBUTTONUP, 110, 40));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlEvents, RealFingersAreTouchesAndSynthesisedCopiesAreDropped) {
    Push(Finger(SDL_FINGERDOWN, 7, 4242, 0.25f, 0.25f));
    Push(Button(SDL_MOUSEBUTTONDOWN, 100, 75, SDL_TOUCH_MOUSEID));        // the same tap as a mouse click
    Push(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));       // a mouse click as a finger
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // A quarter of 800 is 200, and a quarter down from the top of 600 leaves 450. SDL's finger id
    // 4242 has become the small id 0.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Push(Finger(SDL_FINGERDOWN, 7, 99, 0.75f, 0.5f));
    Push(Finger(SDL_FINGERMOTION, 7, 4242, 0.3f, 0.25f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The second finger gets the next free id, 1, whatever number SDL gave it.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(600, 300));
    Push(Finger(SDL_FINGERUP, 7, 4242, 0.3f, 0.25f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(SdlEvents, KeysBySymbolWithoutRepeats) {
    Push(Key(SDL_KEYDOWN, SDLK_w));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Push(Key(SDL_KEYUP, SDLK_ESCAPE));
    // A repeat from the keyboard arrives as another key-down event. W must stay held without
    // reporting a new press.
    Push(Key(SDL_KEYDOWN, SDLK_w, 1));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_GT(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(SdlEvents, WheelBecomesAPinchAndQuitReachesTheApplication) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The same notch is given as a whole number and as a precise value, as SDL does for a real
    // wheel.
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    Push(wheel);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1));
    EXPECT_EQ(Input::touchCount(), 2);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The quit event is still waiting in the queue here; the next tick passes it on.
    EXPECT_FALSE(Application::quitRequested());
    Frame();
    EXPECT_TRUE(Application::quitRequested());
}
