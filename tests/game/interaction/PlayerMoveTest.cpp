// Orbit and pinch of the view: degrees per pixel, pitch limits, zoom limits, the multitouch block,
// the tap block after a real drag and the lock after EnableMove.
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tests/game/interaction/CameraRigKit.h"

namespace {

using camtest::Rig;
using camtest::Vector3;

// 1 when the camera looks straight at the target.
float Aim(const Rig& rig) {
    // The dot product of two unit vectors is the cosine of the angle between them. A tolerance of
    // 1e-4 around 1 allows about 0.8 degrees of error.
    return Vector3::Dot(rig.cam()->forward(), (rig.target->position() - rig.cam()->position()).normalized());
}
using game::PlayerExactLook;
using game::PlayerMove;

// In degrees. At a tenth of a degree per pixel this is half a pixel of finger movement.
constexpr float kTol = 0.05f;

TEST(PlayerMove, HorizontalDragOfFiftyPixelsTurnsTheViewFiveDegrees) {
    Rig rig;
    // One frame lets the view settle before the starting values are read.
    rig.Run(1);
    const float heading = rig.Heading();
    const float pitch = rig.DownPitch();
    const float distance = rig.Distance();
    // 50 pixels at 0.1 degrees each make 5 degrees, spread as 10 pixels a frame.
    rig.script->Next().Drag(0, {600, 300}, {650, 300}, 5);
    rig.Run(8);
    // DeltaAngle takes the short way round, so a heading going from 358 to 3 still counts as 5.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(heading, rig.Heading()), 5.0f, kTol);
    EXPECT_NEAR(rig.DownPitch(), pitch, kTol);
    EXPECT_NEAR(rig.Distance(), distance, 1e-4f);
}

TEST(PlayerMove, DragStraightUpLevelsTheViewByFiveDegrees) {
    Rig rig;
    rig.Run(1);
    const float pitch = rig.DownPitch();
    rig.script->Next().Drag(0, {600, 300}, {600, 350}, 5);
    rig.Run(8);
    // A higher down pitch looks more steeply down, so an upward drag subtracts from it.
    EXPECT_NEAR(rig.DownPitch(), pitch - 5.0f, kTol);
    // The camera swung down around the target, still looking at it.
    EXPECT_LT(rig.cam()->position().y, 0.5f);
    EXPECT_NEAR(Aim(rig), 1.0f, 1e-4f);
}

TEST(PlayerMove, PitchStopsAtSixtyDegreesDownAndFiveUp) {
    struct Case {
        float dy;
        float limit;
    };
    // A negative limit means looking up: -5 is five degrees above level.
    for (const Case c : {Case{-4000.0f, 60.0f}, Case{4000.0f, -5.0f}}) {
        // Each case builds a new rig, so the engine is cleared first and nothing from the last rig
        // remains.
        engine::Runtime::Get().Reset();
        Rig rig;
        rig.Run(1);
        // Many small steps, as a long drag delivers them.
        rig.script->Next().Drag(0, {600, 2200}, {600, 2200 + c.dy}, 80);
        // The 80 steps are 50 pixels each, 5 degrees a frame and 400 in all, so the view is pushed
        // against the limit for most of the drag.
        rig.Run(84);
        EXPECT_NEAR(rig.DownPitch(), c.limit, 0.1f) << "drag " << c.dy;
    }
}

TEST(PlayerMove, PinchMovesCloserByTenthOfSpreadTimesFrameTimeWithinLimits) {
    Rig rig;
    rig.Run(1);
    const float start = rig.Distance();
    // 200 px more between the fingers in one frame at 60 frames a second.
    rig.script->Next().Pinch({640, 360}, 200, 400, 1);
    rig.Run(4);
    // 0.1 times 200 pixels times a frame of 1/60 second is about 0.333 units closer.
    EXPECT_NEAR(start - rig.Distance(), 0.1f * 200.0f / 60.0f, 1e-3f);

    struct Case {
        float from, to;
        float expected;
    };
    // A one-frame change of 2900 pixels asks for about 4.8 units, more than the whole range from
    // 0.3 to 2.0. The second case starts at the near limit and has to reach the far one.
    for (const Case c : {Case{100, 3000, 0.3f}, Case{3000, 100, 2.0f}}) {
        // Huge pinches in small frames end at the limits.
        for (int i = 0; i < 12; ++i) {
            rig.script->Next().Pinch({640, 360}, c.from, c.to, 1);
            rig.Run(3);
        }
        EXPECT_NEAR(rig.Distance(), c.expected, 1e-3f);
    }
}

TEST(PlayerMove, OrbitWaitsAfterAPinchUntilEveryFingerLifted) {
    Rig rig;
    rig.Run(1);
    const float heading = rig.Heading();
    // The script's frames are addressed from this index, so the steps of both fingers can be laid
    // out before any of them runs.
    const int s = rig.script->Next().index();
    rig.script->At(s).TouchBegin(0, {500, 300}).TouchBegin(1, {700, 300});
    rig.script->At(s + 1).TouchMove(0, {500, 300}).TouchMove(1, {700, 300});
    rig.script->At(s + 2).TouchEnd(1, {700, 300});
    // The finger that stays down travels 120 pixels in all, which would be a turn of 12 degrees if
    // it were allowed to orbit.
    rig.script->At(s + 4).TouchMove(0, {560, 300});
    rig.script->At(s + 5).TouchMove(0, {620, 300});
    rig.script->At(s + 6).TouchEnd(0, {620, 300});
    rig.script->At(s + 8).Drag(0, {600, 300}, {620, 300}, 2);
    // Seven frames reach the lift of the last finger and stop before the new drag.
    rig.Run(7);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(heading, rig.Heading()), 0.0f, 1e-3f)
        << "one finger left over from the pinch must not orbit";
    rig.Run(6);
    // A frame without fingers has passed, so the new drag counts again: 20 pixels make 2 degrees.
    // The heading is still compared with the first one, so nothing else may have been added.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(heading, rig.Heading()), 2.0f, kTol);
}

TEST(PlayerMove, SmallDragKeepsTapsAndARealDragBlocksThemTillAFrameAfterRelease) {
    {
        Rig rig;
        rig.Run(1);
        // 10 px a frame is one degree: not a real drag.
        rig.script->Next().Drag(0, {600, 300}, {650, 300}, 5);
        for (int i = 0; i < 8; ++i) {
            rig.Run(1);
            EXPECT_TRUE(PlayerExactLook::canMakeOhterActions) << "frame " << i;
        }
    }
    // The first rig is already destroyed at its closing brace; only then is the engine cleared for
    // the second.
    engine::Runtime::Get().Reset();
    {
        Rig rig;
        rig.Run(1);
        const int s = rig.script->Next().index();
        // 25 pixels a frame are 2.5 degrees, against the one degree of the small drag that left
        // taps alone.
        rig.script->At(s).Drag(0, {600, 300}, {700, 300}, 4);  // 25 px a frame
        rig.Run(2);                                              // Began, first move
        EXPECT_FALSE(PlayerExactLook::canMakeOhterActions);
        rig.Run(4);  // the other moves and the lift (frame s + 5)
        EXPECT_FALSE(PlayerExactLook::canMakeOhterActions);
        rig.Run(1);  // first frame with no finger: the wait starts
        EXPECT_FALSE(PlayerExactLook::canMakeOhterActions);
        rig.Run(1);
        EXPECT_TRUE(PlayerExactLook::canMakeOhterActions);
    }
}

TEST(PlayerMove, AfterEnableMoveAFingerAlreadyDownMovesNothingUntilItLifts) {
    Rig rig;
    rig.Run(1);
    const float heading = rig.Heading();
    // Movement is off while the finger comes down, so the finger is already there when EnableMove
    // is called.
    PlayerMove::CanMove = false;
    const int s = rig.script->Next().index();
    rig.script->At(s).TouchBegin(0, {600, 300});
    rig.script->At(s + 1).TouchMove(0, {620, 300});
    rig.Run(2);
    PlayerMove::EnableMove();
    EXPECT_TRUE(PlayerMove::CanMove);
    EXPECT_TRUE(PlayerMove::_lockMovementTillNoInput);
    // The finger slides on from 660 to 720 pixels after movement is allowed again, which must
    // still turn nothing.
    for (int i = 2; i < 6; ++i) rig.script->At(s + i).TouchMove(0, {620.0f + 20.0f * static_cast<float>(i), 300});
    rig.script->At(s + 6).TouchEnd(0, {740, 300});
    rig.Run(6);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(heading, rig.Heading()), 0.0f, 1e-3f);
    rig.Run(1);  // no finger: the lock comes off
    EXPECT_FALSE(PlayerMove::_lockMovementTillNoInput);
    rig.script->Next().Drag(0, {600, 300}, {640, 300}, 4);
    rig.Run(6);
    // The lock is off, so 40 pixels turn the view 4 degrees. The turn is measured from the first
    // heading, so the locked slide added nothing.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(heading, rig.Heading()), 4.0f, kTol);
}

TEST(PlayerMove, OnlyTheLiveViewMoves) {
    Rig rig;
    auto* other = engine::GameObject::Create("Closeup")->AddComponent<engine::VirtualCamera>();
    // This camera is given the higher priority to take over as the live view, and the heading is
    // read a frame later, once that has happened.
    other->SetPriority(50);
    rig.Run(1);
    const float heading = rig.Heading();
    // On the live view these 100 pixels would turn it 10 degrees.
    rig.script->Next().Drag(0, {600, 300}, {700, 300}, 4);
    rig.Run(6);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(heading, rig.Heading()), 0.0f, 1e-3f);
}

TEST(PlayerMove, SwitchesTurnRotationAndZoomOff) {
    Rig rig;
    rig.move->isRotationEnabled = false;
    rig.move->isZoomEnabled = false;
    rig.Run(1);
    const float distance = rig.Distance();
    const float heading = rig.Heading();
    rig.script->Next().Drag(0, {600, 300}, {700, 300}, 4);
    rig.Run(6);
    rig.script->Next().Pinch({640, 360}, 200, 600, 2);
    rig.Run(4);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(heading, rig.Heading()), 0.0f, 1e-3f);
    EXPECT_NEAR(rig.Distance(), distance, 1e-5f);
    // At 25 pixels a frame this drag would block taps if it turned the view. With rotation off it
    // must leave them allowed.
    EXPECT_TRUE(PlayerExactLook::canMakeOhterActions);
}

TEST(PlayerMove, ResetGoesBackToThePoseAtCreation) {
    Rig rig;
    rig.Run(1);
    const Vector3 start = rig.cam()->position();
    rig.script->Next().Drag(0, {600, 300}, {700, 250}, 4);
    rig.Run(6);
    // Makes sure the drag moved the camera, or the check after Reset would pass without Reset
    // doing anything.
    ASSERT_GT(Vector3::Distance(rig.cam()->position(), start), 0.05f);
    rig.move->Reset();
    // Checked without running a frame, so Reset has to move the camera at once.
    EXPECT_LT(Vector3::Distance(rig.cam()->position(), start), 1e-5f);
}

TEST(PlayerMove, MoveKeysDefaultToWasdWhenUnset) {
    Rig rig;
    // The test stores no key choice and runs no frame, so the codes must be filled in by the time
    // the rig is built.
    EXPECT_EQ(PlayerMove::forwardMovmentCode, static_cast<int>(engine::KeyCode::W));
    EXPECT_EQ(PlayerMove::backwardMovmentCode, static_cast<int>(engine::KeyCode::S));
    EXPECT_EQ(PlayerMove::leftdMovmentCode, static_cast<int>(engine::KeyCode::A));
    EXPECT_EQ(PlayerMove::rightMovmentCode, static_cast<int>(engine::KeyCode::D));
}

}  // namespace
