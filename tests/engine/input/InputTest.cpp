/*
 * Plays scripted key, mouse and touch events into the runtime and checks what the static Input
 * getters report after each tick. A test installs a script with InputSystem::UseScript, queues
 * events by frame number, then ticks and reads. Frame numbers start at zero, so events queued with
 * At(0) show after the first tick. The input state is shared by the whole process, so each test
 * installs its own script before it ticks. The mouse tests also cover the emulation that turns the
 * left button into a finger and the wheel into a two-finger pinch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {
// Advances the runtime by a sixtieth of a second. Getters are read after it returns, so they show
// the state this tick has built.
void Frame() { Runtime::Get().Tick(1.0f / 60.0f); }

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new phase is not named here.
    return "?";
}

// "Began(0)" per touch, space separated: what a frame looks like to the game.
std::string Touches() {
    std::string s;
    // Touches are joined in index order, so comparing the string also checks the order in which
    // Input lists them.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (!s.empty()) s += ' ';
        s += std::string(PhaseName(t.phase)) + "(" + std::to_string(t.fingerId) + ")";
    }
    return s.empty() ? "-" : s;
}

// Ticks first and reads afterwards. Entry i therefore matches script frame i only if nothing was
// ticked before this call; called later, the list starts at the next script frame.
std::vector<std::string> RunAndRecord(int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
        Frame();
        out.push_back(Touches());
    }
    return out;
}

float Distance(const Touch& a, const Touch& b) { return (a.position - b.position).magnitude(); }
}  // namespace

TEST(InputTouches, ScriptedDragGoesThroughEveryPhaseOnce) {
    ScriptedInput& script = InputSystem::UseScript();
    // The drag starts at frame 1, moves on frames 2 to 4 (three steps) and ends on frame 5. Frames
    // 0 and 6 are recorded as well, to show that nothing is reported before or after.
    script.At(1).Drag(3, {100, 100}, {160, 130}, 3);
    EXPECT_EQ(RunAndRecord(7), (std::vector<std::string>{"-", "Began(3)", "Moved(3)", "Moved(3)", "Moved(3)",
                                                         "Ended(3)", "-"}));
}

TEST(InputTouches, PositionsAndDeltasFollowTheFinger) {
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).TouchBegin(0, {10, 20});
    script.At(1).TouchMove(0, {15, 20}).TouchMove(0, {25, 26});  // two moves in one frame add up
    script.At(3).TouchEnd(0, {30, 30});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    EXPECT_FALSE(Input::GetTouch(0).simulated);  // a real finger
    // The finger goes from (10, 20) through (15, 20) to (25, 26), so the delta for the frame is
    // (15, 6), not just the last step of (10, 6).
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 6));
    // The script has nothing for frame 2. The touch stays in the list, but its delta must drop to
    // zero instead of repeating the last move.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 30));
}

TEST(InputTouches, TapWithinOneFrameIsStillSeenBeganThenEnded) {
    ScriptedInput& script = InputSystem::UseScript();
    // Three events for one finger arrive in frame 0, but a touch has one phase per frame. They are
    // spread out in order over frames 0, 1 and 2, so a game that polls once per frame misses none
    // of them.
    script.At(0).TouchBegin(0, {50, 50}).TouchEnd(0, {50, 50}).TouchBegin(0, {60, 60});
    EXPECT_EQ(RunAndRecord(4), (std::vector<std::string>{"Began(0)", "Ended(0)", "Began(0)", "Stationary(0)"}));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(60, 60));
}

TEST(InputTouches, FingersKeepIdsInBeginOrderAndCancelEndsOne) {
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).TouchBegin(2, {1, 1});
    script.At(1).TouchBegin(0, {2, 2});
    script.At(2).TouchCancel(2);
    // Finger 2 came down first and stays ahead of finger 0, so the list is not sorted by id. The
    // cancelled touch is reported for one frame, then finger 0 moves up to index 0.
    EXPECT_EQ(RunAndRecord(4), (std::vector<std::string>{"Began(2)", "Stationary(2) Began(0)",
                                                         "Canceled(2) Stationary(0)", "Stationary(0)"}));
}

TEST(InputTouches, OutOfRangeTouchLogsAndGivesADefault) {
    InputSystem::UseScript();
    Frame();
    // Capturing starts after the tick, so the one error counted comes from the GetTouch call below
    // and not from setting up or running the frame.
    LogCapture log;
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.position, Vector2());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(InputKeys, DownAndUpLastOneFrameAndHeldInBetween) {
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).KeyDown(KeyCode::Escape);
    script.At(3).KeyUp(KeyCode::Escape);
    // One frame's answers for the key: the down edge, the held state, the up edge, then the two
    // queries that cover any key.
    struct Row {
        bool down, held, up, any, anyDown;
    };
    std::vector<Row> rows;
    for (int i = 0; i < 5; ++i) {
        Frame();
        rows.push_back({Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                        Input::GetKeyUp(KeyCode::Escape), Input::anyKey(), Input::anyKeyDown()});
    }
    // In the release frame (row 3) only the up edge is set: the key no longer counts as held, and
    // anyKey is already false.
    const std::vector<Row> expected{{true, true, false, true, true},
                                    {false, true, false, true, false},
                                    {false, true, false, true, false},
                                    {false, false, true, false, false},
                                    {false, false, false, false, false}};
    // A fatal check, because the loop below uses the index of rows to read expected.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].down, expected[i].down) << "frame " << i;
        EXPECT_EQ(rows[i].held, expected[i].held) << "frame " << i;
        EXPECT_EQ(rows[i].up, expected[i].up) << "frame " << i;
        EXPECT_EQ(rows[i].any, expected[i].any) << "frame " << i;
        EXPECT_EQ(rows[i].anyDown, expected[i].anyDown) << "frame " << i;
    }
    EXPECT_FALSE(Input::GetKey(KeyCode::Tab));
}

TEST(InputKeys, PressAndReleaseBetweenTwoFramesReportsBoth) {
    ScriptedInput& script = InputSystem::UseScript();
    // Both edges fall into frame 0. Each must be reported even though the key is no longer held by
    // the time the frame is read; a plain comparison of held states between frames would miss the
    // press.
    script.At(0).KeyDown(KeyCode::Tab).KeyUp(KeyCode::Tab);
    script.At(2).KeyDown(KeyCode::Tab);
    script.At(3).KeyDown(KeyCode::Tab);  // a repeat while held is no new press
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Tab));
    EXPECT_FALSE(Input::GetKey(KeyCode::Tab));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Tab));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Tab));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Tab));
    EXPECT_TRUE(Input::GetKey(KeyCode::Tab));
}

TEST(InputKeys, TypedTextAndEditingKeysFillInputString) {
    ScriptedInput& script = InputSystem::UseScript();
    // Backspace and Return come through as \b and \n at their place between the typed pieces, so
    // the order of the calls matters. The text lasts for one frame and is empty on the next.
    script.At(0).Text("Nemo").KeyPress(KeyCode::Backspace).Text("ó").KeyPress(KeyCode::Return);
    Frame();
    EXPECT_EQ(Input::inputString(), "Nemo\bó\n");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST(InputMouse, LeftButtonIsFingerZeroAndStillAMouseButton) {
    ScriptedInput& script = InputSystem::UseScript();
    // The drag covers 60 pixels in two steps, which gives the delta of 30 checked below. The press
    // is at frame 0, the moves at frames 1 and 2, and the release at frame 3.
    script.At(0).MouseDrag({200, 300}, {260, 300}, 2);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetTouch(0).simulated);
    EXPECT_EQ(Input::mousePosition(), Vector3(200, 300, 0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 0));
    // Two ticks: the first plays the second move, the second plays the release that is checked
    // next.
    Frame();
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(260, 300));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputMouse, OtherButtonsAndHoverMakeNoFinger) {
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).MouseMove({5, 5}).MouseDown(1, {5, 5});
    script.At(1).MouseMove({9, 8});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The mouse went from (5, 5) to (9, 8). The axes report a tenth of the pixels moved, so 4 and
    // 3 become 0.4 and 0.3.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.3f);
}

TEST(InputMouse, ClickMadeAndReleasedBetweenFramesStillShowsAFingerTap) {
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).MouseDown(0, {40, 40}).MouseUp(0, {40, 40});
    // The emulated finger follows the same rule as a real one: the release waits a frame, so the
    // tap is seen as Began and then Ended.
    EXPECT_EQ(RunAndRecord(3), (std::vector<std::string>{"Began(0)", "Ended(0)", "-"}));
}

TEST(InputMouse, WheelBecomesATwoFingerPinchWhoseDistanceFollowsTheNotches) {
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).MouseMove({640, 360});
    script.At(1).Wheel(1.0f);
    script.At(2).Wheel(2.0f);
    script.At(4).Wheel(-1.0f);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    Frame();  // first notch: two fingers come down around the mouse
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Touches(), "Began(0) Began(1)");
    EXPECT_TRUE(Input::GetTouch(0).simulated && Input::GetTouch(1).simulated);
    const float d0 = Distance(Input::GetTouch(0), Input::GetTouch(1));
    EXPECT_FLOAT_EQ(d0, TouchEmulation::kPinchStartDistance);
    EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f, Vector2(640, 360));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1));  // the wheel still reads as a wheel

    Frame();  // the first notch and the two of this frame spread them
    EXPECT_EQ(Touches(), "Moved(0) Moved(1)");
    // In the frame where the fingers land they sit at the start distance, so the notch that
    // started the pinch is held over. It is added to the 2 notches of this frame, which makes 3.
    EXPECT_FLOAT_EQ(Distance(Input::GetTouch(0), Input::GetTouch(1)), d0 + 3 * TouchEmulation::kPinchPixelsPerNotch);

    Frame();  // no wheel: fingers rest
    EXPECT_EQ(Touches(), "Stationary(0) Stationary(1)");
    Frame();  // scrolling back closes them
    EXPECT_EQ(Touches(), "Moved(0) Moved(1)");
    // The spread is counted from the start distance: 3 notches out and 1 back leaves 2.
    EXPECT_FLOAT_EQ(Distance(Input::GetTouch(0), Input::GetTouch(1)), d0 + 2 * TouchEmulation::kPinchPixelsPerNotch);

    // Idle frames end the gesture.
    std::vector<std::string> tail = RunAndRecord(TouchEmulation::kPinchIdleFrames + 1);
    // Ended is reported in idle frame number kPinchIdleFrames, which has index kPinchIdleFrames -
    // 1. The extra recorded frame shows that the fingers are then gone.
    EXPECT_EQ(tail[static_cast<size_t>(TouchEmulation::kPinchIdleFrames - 1)], "Ended(0) Ended(1)");
    EXPECT_EQ(tail.back(), "-");
}

TEST(InputMouse, PinchHandlerReadingTwoTouchesZoomsWithTheWheel) {
    // The way the camera reads a pinch: reference distance when a touch begins, then the change.
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).MouseMove({300, 200}).Wheel(1.0f);
    script.At(1).Wheel(1.0f);
    script.At(3).Wheel(-3.0f);
    float prev = 0, zoom = 0;
    for (int i = 0; i < 12; ++i) {
        Frame();
        // A pinch needs exactly two touches. Frames before it starts or after it has ended add
        // nothing to the zoom.
        if (Input::touchCount() != 2) continue;
        const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        if (a.phase == TouchPhase::Ended || b.phase == TouchPhase::Ended) continue;
        const float d = Distance(a, b);
        // A new touch makes the old distance meaningless, so this frame only sets the reference.
        // Without that, the first change would be measured from 0 and the zoom would jump by the
        // whole start distance.
        if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
            prev = d;
            continue;
        }
        zoom += d - prev;
        prev = d;
    }
    // +2 notches, then -3: one notch closer in all.
    EXPECT_FLOAT_EQ(zoom, -TouchEmulation::kPinchPixelsPerNotch);
}

TEST(InputMouse, LongScrollTowardsThePlayerRestartsThePinchInsteadOfSticking) {
    ScriptedInput& script = InputSystem::UseScript();
    // One notch and then ten more, all in the closing direction, so the total expected below is
    // -11 notches.
    script.At(0).MouseMove({300, 200}).Wheel(-1.0f);
    script.At(1).Wheel(-10.0f);  // far more than the fingers have room to close
    // Read as the camera does: changes between frames where neither touch begins or ends.
    float total = 0, prev = 0;
    int begins = 0;
    for (int i = 0; i < 14; ++i) {
        Frame();
        if (Input::touchCount() != 2) continue;
        const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        const float d = Distance(a, b);
        // Checked before the phase is looked at, so the lower limit also holds in frames where the
        // fingers begin or end. The small slack allows for float rounding.
        EXPECT_GE(d, TouchEmulation::kPinchMinDistance - 1e-3f);
        // The distance of an ending frame is not counted. The Began frame that follows sets a new
        // reference, so the jump back to a wider spread does not enter the total.
        if (a.phase == TouchPhase::Ended) continue;
        if (a.phase == TouchPhase::Began) {
            ++begins;
        } else {
            total += d - prev;
        }
        prev = d;
    }
    // At least two begins show that the pinch was started again. The total then shows that no
    // notch was lost between one pinch and the next.
    EXPECT_GE(begins, 2);
    EXPECT_NEAR(total, -11.0f * TouchEmulation::kPinchPixelsPerNotch, 1e-3f);
}

TEST(InputMouse, PressingTheButtonEndsAPinchAndTheWheelIsNoPinchWhileHeld) {
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).MouseMove({300, 200}).Wheel(1.0f);
    script.At(2).MouseDown(0, {300, 200});
    script.At(4).Wheel(2.0f);
    Frame();
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    Frame();
    // Ids 0 and 1 are still taken by the pinch fingers in the frame where they end, so the finger
    // for the button gets id 2.
    EXPECT_EQ(Touches(), "Ended(0) Ended(1) Began(2)");
    Frame();
    EXPECT_EQ(Touches(), "Stationary(2)");
    // The wheel turns in the first of these two ticks. The checks come one tick later, when a
    // pinch would be showing and the scroll value has gone back to zero.
    Frame();
    Frame();
    EXPECT_EQ(Touches(), "Stationary(2)");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST(InputMouse, EmulationCanBeSwitchedOff) {
    ScriptedInput& script = InputSystem::UseScript();
    // The switches belong to the current input system, so they are set after UseScript and before
    // the first tick.
    InputSystem::Current()->emulation().mouseAsTouch = false;
    InputSystem::Current()->emulation().wheelAsPinch = false;
    script.At(0).MouseDown(0, {1, 1}).Wheel(1.0f);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // The wheel is still read as an axis at a tenth per notch, although it makes no fingers.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
}

TEST(InputAxes, KeyboardAxesGlideSnapAndReadRaw) {
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).KeyDown(KeyCode::D);
    script.At(10).KeyUp(KeyCode::D).KeyDown(KeyCode::LeftArrow);
    script.At(12).KeyDown(KeyCode::W);
    // Each frame lasts 0.1 s and the axis moves 0.3 per frame, or 3 per second. Five frames would
    // give 1.5, which is held at 1.
    HeadlessRunner run(0.1f);
    run.RunFrames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    run.RunFrames(4);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // capped
    run.RunFrames(5);
    // Reversing snaps through zero, then glides the other way.
    run.RunFrames(1);
    // Without the snap, the first reversed frame would read 0.7 (1 - 0.3). Starting again from 0
    // gives -0.3.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    run.RunFrames(2);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);

    // The reset clears held keys as well as axis values, so W reads as up although the script
    // never released it.
    Input::ResetInputAxes();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST(InputAxes, BothDirectionsHeldCancelAndReleaseGlidesBack) {
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).KeyDown(KeyCode::UpArrow);
    script.At(4).KeyDown(KeyCode::S);
    script.At(5).KeyUp(KeyCode::S).KeyUp(KeyCode::UpArrow);
    HeadlessRunner run(0.1f);
    run.RunFrames(4);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-5f);
    run.RunFrames(1);
    // Up and S pull the same axis both ways, so the raw value is 0 and the smoothed one glides
    // towards it: 1.0, then 0.7. Letting both go changes nothing about the target, so the next
    // frame gives 0.4.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.7f, 1e-5f);
    run.RunFrames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.4f, 1e-5f);
}

TEST(InputAxes, UnknownAxisLogsOnceAndReadsZero) {
    InputSystem::UseScript();
    Frame();
    LogCapture log;
    // Both reads return 0 but only the first one logs, so a game that asks every frame does not
    // flood the log.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Input axis Jump is not set up"));
}

TEST(InputSystemSetup, NoInputSystemMeansNothingPressedAndResetClearsState) {
    ScriptedInput& script = InputSystem::UseScript();
    script.At(0).KeyDown(KeyCode::Space).TouchBegin(0, {1, 1});
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Reset takes the input system away. The getters must still answer, with nothing held and no
    // touches, rather than keep the last state.
    Runtime::Get().Reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    Frame();  // no system at all
    EXPECT_FALSE(Input::anyKey());
}
