// Camera conversions and frustum tests with the null renderer's virtual screen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/null/NullRenderer.h"

using namespace engine;

namespace {

// Checks that the camera's conversions between world, screen and viewport agree with each other,
// and that its frustum planes accept and reject the right boxes. The fixture installs a null
// renderer with a 1280 by 720 screen before each case, and the expected pixels and edges follow
// from that size and the field of view. Round trips go from a world point to the screen and back,
// and also measure how far the point lies from the ray cast through its pixel. That distance drops
// the part of the offset along the ray, which needs a direction of unit length.
float RayPointDistance(const Ray& r, const Vector3& p) {
    const Vector3 to = p - r.origin();
    return (to - r.direction() * Vector3::Dot(to, r.direction())).magnitude();
}

Camera* MakeCamera(const Vector3& pos, const Vector3& euler, float fov = 60.0f) {
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(fov);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    return cam;
}

class CameraTest : public ::testing::Test {
protected:
    // A camera takes its pixel size and aspect from this renderer's screen, so the render system
    // has to exist before a case asks for them.
    void SetUp() override { Runtime::Get().AddSystem<RenderSystem>(std::make_unique<NullRenderer>(1280, 720)); }
};

TEST_F(CameraTest, NullRendererGivesTheVirtualScreenSize) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(cam->pixelWidth(), 1280);
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
    // The cast holds because SetUp installed a NullRenderer. The existing camera must pick up the
    // new size by itself: 800 / 800 gives an aspect of 1.
    static_cast<NullRenderer&>(Runtime::Get().GetSystem<RenderSystem>()->renderer()).SetSize(800, 800);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
}

// One camera setup for the round trip. The rect is in fractions of the screen, so {0.5, 0, 0.5, 1}
// is its right half.
struct Pose {
    Vector3 position;
    Vector3 euler;
    float fov;
    Rect rect;
    bool ortho;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraRoundTrip, WorldScreenWorldAndTheRayThroughThePoint) {
    const Pose& pose = GetParam();
    Camera* cam = MakeCamera(pose.position, pose.euler, pose.fov);
    cam->SetRect(pose.rect);
    cam->SetOrthographic(pose.ortho);
    // The size matters in the orthographic pose; the perspective poses take their scale from the
    // field of view.
    cam->SetOrthographicSize(2.5f);
    // Offsets are laid out along the camera's own axes, so offset.z is the expected depth
    // whichever way the pose turns the camera.
    const Vector3 fwd = cam->transform()->forward(), right = cam->transform()->right(), up = cam->transform()->up();
    for (const Vector3& offset : {Vector3(0, 0, 5), Vector3(1.2f, -0.7f, 3), Vector3(-2, 1.5f, 9), Vector3(0.3f, 0.2f, 0.9f)}) {
        const Vector3 world = pose.position + right * offset.x + up * offset.y + fwd * offset.z;
        const Vector3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, offset.z, 1e-4f) << "z is the distance in front of the camera";
        const Vector3 back = cam->ScreenToWorldPoint(screen);
        EXPECT_NEAR(Vector3::Distance(back, world), 0.0f, 1e-4f);
        const Ray ray = cam->ScreenPointToRay(screen);
        EXPECT_NEAR(RayPointDistance(ray, world), 0.0f, 1e-4f);
        // The distance above is measured to an endless line and would also accept a point behind
        // the origin, so the direction is checked separately.
        EXPECT_GT(Vector3::Dot(world - ray.origin(), ray.direction()), 0.0f) << "the point is ahead on the ray";
        const Vector3 viewport = cam->WorldToViewportPoint(world);
        EXPECT_NEAR(RayPointDistance(cam->ViewportPointToRay(viewport), world), 0.0f, 1e-4f);
    }
}

// The poses cover an untouched camera, tilted ones, partial screen rects, a view straight along
// the vertical axis, where yaw and roll coincide, and an orthographic camera.
INSTANTIATE_TEST_SUITE_P(
    Poses, CameraRoundTrip,
    ::testing::Values(Pose{{0, 0, 0}, {0, 0, 0}, 60, {0, 0, 1, 1}, false},
                      Pose{{1, 2, -3}, {20, 35, 0}, 45, {0, 0, 1, 1}, false},
                      Pose{{-4, 1, 2}, {-10, 200, 5}, 75, {0.5f, 0, 0.5f, 1}, false},
                      Pose{{0, 5, 0}, {90, 0, 0}, 30, {0.1f, 0.2f, 0.6f, 0.5f}, false},
                      Pose{{2, 1, -6}, {15, -30, 0}, 60, {0, 0, 1, 1}, true}));

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndCentreIsAhead) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // The camera sits 10 units back and looks along z, so the world origin lands in the middle of
    // the screen: 1280 / 2 = 640 and 720 / 2 = 360.
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 360) << "up in the world is up on the screen";
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 640) << "right is right";
    // The top edge of the view is at fov/2 above the axis.
    const float h = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
    // h is tan(30) * 10, about 5.77: half the view height at a depth of 10, so the point falls on
    // the top row, 720.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, h, 0}).y, 720, 1e-2f);
    const Ray r = cam->ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(Vector3::Dot(r.direction(), Vector3::forward()), 1.0f, 1e-6f);
    EXPECT_NEAR(r.origin().z, -10 + cam->nearClipPlane(), 1e-4f) << "rays start on the near plane";
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, ViewportRectPlacesTheCentreInsideIt) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
    const Vector3 c = cam->WorldToScreenPoint({0, 0, 0});
    // The rect starts at pixel 640 and is 640 wide, so its centre is 640 + 320 = 960.
    EXPECT_NEAR(c.x, 960, 1e-3f);
    EXPECT_EQ(cam->pixelRect(), Rect(640, 0, 640, 720));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first, so it would win if the tag were not looked at.
    Camera* untagged = MakeCamera({}, {});
    Camera* a = MakeCamera({}, {});
    a->gameObject()->SetTag("MainCamera");
    Camera* b = MakeCamera({}, {});
    b->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    // A disabled component and an inactive object both take a camera out of the running, and also
    // out of allCameras, which is why just the untagged one is counted at the end.
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    EXPECT_EQ(Camera::allCameras().front(), untagged);
}

// A box and whether it should count as visible; the text names the case when the check fails.
struct FrustumCase {
    const char* what;
    Vector3 centre;
    Vector3 size;
    bool visible;
};

class FrustumTest : public CameraTest, public ::testing::WithParamInterface<FrustumCase> {};

TEST_P(FrustumTest, PlanesAgainstBoxes) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    // The far plane is fixed at 100 because the boxes at depths 100 and 120 are placed around it.
    cam->SetFarClipPlane(100);
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    // Normals point inwards: a point straight ahead is on the positive side of all six.
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({0, 0, 10}), 0);
    const FrustumCase& c = GetParam();
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.centre, c.size)), c.visible) << c.what;
}

// At depth 10 the top edge is at tan(30) * 10, about 5.77, and the left edge at 5.77 * 16 / 9,
// about 10.26. The straddling box spans -11.2 to -9.2 and so crosses the left edge, while the box
// above starts at 8.5. The one crossing the far plane reaches from 98 to 102. Touching the frustum
// in part is enough to be visible.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumTest,
    ::testing::Values(FrustumCase{"ahead", {0, 0, 10}, {1, 1, 1}, true},
                      FrustumCase{"behind", {0, 0, -5}, {1, 1, 1}, false},
                      FrustumCase{"beyond the far plane", {0, 0, 120}, {1, 1, 1}, false},
                      FrustumCase{"crossing the far plane", {0, 0, 100}, {1, 1, 4}, true},
                      FrustumCase{"before the near plane", {0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}, false},
                      FrustumCase{"far to the left", {-30, 0, 10}, {1, 1, 1}, false},
                      FrustumCase{"straddling the left edge", {-10.2f, 0, 10}, {2, 2, 2}, true},
                      FrustumCase{"above the top", {0, 9, 10}, {1, 1, 1}, false},
                      FrustumCase{"around the camera", {0, 0, 0}, {50, 50, 50}, true}));

}  // namespace
