/*
 * Checks the geometric shapes (box, ray, plane and rectangle) and the two colour types with small
 * hand-worked values. Rays normalise their direction, so the distances that boxes and planes
 * report for them are real lengths. The border rules differ by shape: a box includes its faces,
 * while a rectangle includes its minimum edges and leaves out its maximum ones. Colours are floats
 * that may leave the 0 to 1 range, and converting to Color32 is where they are clamped and rounded
 * to bytes.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

using engine::Bounds;
using engine::Color;
using engine::Color32;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

namespace {

TEST(BoundsTest, CornersSizeAndGrowth) {
    // The constructor takes the centre and the full size, while the stored extents are half the
    // size.
    Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));

    // Encapsulate only ever grows the box: y = 1 is already inside, so the y range stays 0 to 4.
    b.Encapsulate(Vector3(-1, 1, 10));
    EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 10));
    // The added box runs from (-1, 9, -1) to (1, 11, 1), so only max.y and min.z move.
    b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
    EXPECT_EQ(b.max(), Vector3(2, 11, 10));
    EXPECT_EQ(b.min(), Vector3(-1, 0, -1));

    Bounds e(Vector3::zero(), Vector3(2, 2, 2));
    e.Expand(1.0f);  // size grows by 1, extents by half
    EXPECT_EQ(e.size(), Vector3(3, 3, 3));
    e.Expand(Vector3(1, 0, 0));
    EXPECT_EQ(e.size(), Vector3(4, 3, 3));
    e.SetMinMax(Vector3(1, 1, 1), Vector3(3, 5, 7));
    EXPECT_EQ(e.center, Vector3(2, 3, 4));
}

TEST(BoundsTest, ContainsAndIntersectsIncludeTheFaces) {
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    struct Case { Vector3 p; bool inside; };
    const Case cases[] = {{{0, 0, 0}, true}, {{1, 1, 1}, true}, {{-1, 0, 0.5f}, true},
                          {{1.001f, 0, 0}, false}, {{0, -1.5f, 0}, false}};
    for (const Case& c : cases) EXPECT_EQ(b.Contains(c.p), c.inside) << c.p;
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));   // touching faces
    // The first box ends at x = 1 and this one starts at 1.1, which leaves a gap.
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(0.2f, 0.2f, 0.2f), Vector3(0.1f, 0.1f, 0.1f))));  // inside
}

TEST(BoundsTest, ClosestPointClampsOntoTheBox) {
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    // Each axis is clamped separately: 5 goes to 1, -3 goes to -1, and 0.5 is already in range.
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1));
    EXPECT_EQ(b.ClosestPoint(Vector3(0.2f, 0.3f, 0.4f)), Vector3(0.2f, 0.3f, 0.4f));
    // The closest point is (1, 1, 0), so the distance is squared from the differences 3 and 4.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 9.0f + 16.0f);
}

TEST(BoundsTest, IntersectRayReportsTheEntryDistance) {
    const Bounds b(Vector3(0, 0, 10), Vector3(2, 2, 2));
    struct Case { Ray ray; bool hit; float distance; };
    // The box covers z from 9 to 11. In the corner row the ray has to travel 9 units in both x and
    // z, hence 9 * sqrt(2). In the last row it leaves the x range at x = 1 with z only 5.5, short
    // of the box.
    const Case cases[] = {
        {Ray(Vector3::zero(), Vector3::forward()), true, 9.0f},
        {Ray(Vector3(0, 0, 10), Vector3::right()), true, 0.0f},          // starts inside
        {Ray(Vector3::zero(), Vector3::back()), false, 0.0f},            // box behind
        {Ray(Vector3(0, 5, 0), Vector3::forward()), false, 0.0f},        // parallel, outside the y slab
        {Ray(Vector3(0.5f, 0.5f, 0), Vector3::forward()), true, 9.0f},   // parallel to x and y, inside both
        {Ray(Vector3(-10, 0, 0), Vector3(1, 0, 1)), true, 9.0f * 1.41421356f},  // enters through the corner edge
        {Ray(Vector3(-10, 0, 0), Vector3(1, 0, 0.5f)), false, 0.0f},
    };
    for (const Case& c : cases) {
        // No row expects -1, so a hit that forgets to write the distance is caught. What a miss
        // writes is not checked.
        float d = -1.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, d), c.hit) << c.ray.origin() << " " << c.ray.direction();
        if (c.hit) {
            EXPECT_NEAR(d, c.distance, 1e-3f) << c.ray.origin();
        }
        EXPECT_EQ(b.IntersectRay(c.ray), c.hit);
    }
}

TEST(RayTest, DirectionIsNormalised) {
    Ray r(Vector3(1, 0, 0), Vector3(0, 0, 5));
    EXPECT_EQ(r.direction(), Vector3::forward());
    // The 3 is a length in units: without normalising, the point would be at z = 15.
    EXPECT_EQ(r.GetPoint(3), Vector3(1, 0, 3));
    r.SetDirection(Vector3(0, -2, 0));
    EXPECT_EQ(r.direction(), Vector3::down());
}

TEST(PlaneTest, DistancesAndSides) {
    const Plane p(Vector3(0, 2, 0), Vector3(0, 3, 0));  // y = 3, facing up
    EXPECT_EQ(p.normal, Vector3::up());
    // Points on the plane satisfy Dot(normal, p) + distance = 0, so a plane at y = 3 facing up
    // stores -3. The normal passed in has length 3 and is normalised first where needed.
    EXPECT_FLOAT_EQ(p.distance, -3.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(5, 10, 1)), 7.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(5, 1, 1)), -2.0f);
    EXPECT_TRUE(p.GetSide(Vector3(0, 4, 0)));
    EXPECT_FALSE(p.GetSide(Vector3(0, 2, 0)));
    EXPECT_TRUE(p.SameSide(Vector3(0, 4, 0), Vector3(9, 5, 9)));
    EXPECT_FALSE(p.SameSide(Vector3(0, 4, 0), Vector3(0, 2, 0)));
    EXPECT_EQ(p.ClosestPointOnPlane(Vector3(1, 8, 2)), Vector3(1, 3, 2));
    // Flipping negates the normal and the distance together, so the plane stays in place and only
    // its sides swap.
    EXPECT_FLOAT_EQ(p.flipped().GetDistanceToPoint(Vector3(5, 10, 1)), -7.0f);
    // A positive distance puts the plane behind the origin as seen along the normal: this one lies
    // at y = -2.
    EXPECT_FLOAT_EQ(Plane(Vector3::up(), 2.0f).GetDistanceToPoint(Vector3::zero()), 2.0f);

    Plane moved = p;
    // Only the part of the move along the normal matters, so the 4 in x has no effect.
    moved.Translate(Vector3(4, 1, 0));  // now y = 4
    EXPECT_FLOAT_EQ(moved.GetDistanceToPoint(Vector3(0, 4, 0)), 0.0f);
}

TEST(PlaneTest, ThreePointsUseCrossOfTheEdges) {
    // Cross(b - a, c - a) with b - a = right and c - a = forward is down in this handedness.
    const Plane p(Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(0, 1, 1));
    // The order of the points decides the facing; swapping the last two would turn the normal up.
    EXPECT_TRUE(Near(p.normal, Vector3::down()));
    EXPECT_NEAR(p.GetDistanceToPoint(Vector3(7, 1, -3)), 0.0f, 1e-6f);
}

TEST(PlaneTest, RaycastHitsOnlyInFront) {
    const Plane p(Vector3::up(), Vector3::zero());
    float enter = -1.0f;
    EXPECT_TRUE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -1, 1)), enter));
    // The ray drops 5 units at 45 degrees, so it travels 5 * sqrt(2).
    EXPECT_NEAR(enter, 5.0f * 1.41421356f, 1e-4f);
    EXPECT_FALSE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3::forward()), enter));  // parallel
    // The output is written on failure too: 0 for a parallel ray, and a negative distance when the
    // plane lies behind. Callers should go by the return value.
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3::up()), enter));  // plane behind
    EXPECT_FLOAT_EQ(enter, -5.0f);
    EXPECT_TRUE(p.Raycast(Ray(Vector3(0, -2, 0), Vector3::up()), enter));  // from the back side
    EXPECT_FLOAT_EQ(enter, 2.0f);
}

TEST(RectTest, EdgesAndCentre) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    // Moving one edge keeps the opposite one, so the width changes from 30 to 40. SetYMax works
    // the same way: 100 - 20 = 80.
    r.SetXMin(0);  // keeps xMax
    EXPECT_EQ(r.width, 40.0f);
    EXPECT_EQ(r.xMax(), 40.0f);
    r.SetYMax(100);
    EXPECT_EQ(r.height, 80.0f);
    // SetCenter moves the rectangle without resizing it: with size 40 by 80, the minimum becomes
    // (-20, -40).
    r.SetCenter(Vector2(0, 0));
    EXPECT_EQ(r.min(), Vector2(-20, -40));
    EXPECT_EQ(r.NormalizedToPoint(Vector2(0.5f, 1)), Vector2(0, 40));
    // This is the reverse mapping: (-10 + 20) / 40 = 0.25 and (0 + 40) / 80 = 0.5.
    EXPECT_EQ(r.PointToNormalized(Vector2(-10, 0)), Vector2(0.25f, 0.5f));
}

// Leaving out the maximum edges means that a point on the border between two adjacent rectangles
// belongs to just one of them.
TEST(RectTest, ContainsIncludesMinAndExcludesMax) {
    const Rect r(0, 0, 10, 5);
    struct Case { Vector2 p; bool inside; };
    const Case cases[] = {{{0, 0}, true}, {{9.99f, 4.99f}, true}, {{10, 2}, false}, {{5, 5}, false},
                          {{-0.01f, 2}, false}, {{5, 2.5f}, true}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
    // With negative sizes this covers x from 0 to 10 and y from 0 to 5, but it contains the point
    // only when the extra argument allows inverted rectangles.
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains(Vector2(5, 2)));
    EXPECT_TRUE(inverted.Contains(Vector2(5, 2), true));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // sharing an edge only
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
    // The inverted rectangle covers 5 to 15 on both axes, yet it counts as overlapping only with
    // the flag set.
    EXPECT_FALSE(r.Overlaps(Rect(15, 15, -10, -10)));
    EXPECT_TRUE(r.Overlaps(Rect(15, 15, -10, -10), true));
}

TEST(ColorTest, LerpOperatorsAndGrayscale) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(0.5f, 0, 0, 0.5f), 2.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(Color::red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Sums are not clamped and include alpha, so two opaque colours add up to an alpha of 2.
    EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::red().grayscale(), 0.299f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color(1, 1, 1).a, 1.0f);
    EXPECT_EQ(Color::red().WithAlpha(0.25f), Color(1, 0, 0, 0.25f));
}

// Hue is a fraction of a full turn, with red at 0, green at 1/3 and blue at 2/3. At zero
// saturation it has no influence and the result is grey.
TEST(ColorTest, HsvRoundTrip) {
    EXPECT_EQ(Color::HSVToRGB(0, 1, 1), Color::red());
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1, 1), Color::green());
    EXPECT_EQ(Color::HSVToRGB(2.0f / 3.0f, 1, 0.5f), Color(0, 0, 0.5f));
    EXPECT_EQ(Color::HSVToRGB(0.5f, 0, 0.25f), Color(0.25f, 0.25f, 0.25f));
    float h, s, v;
    Color::RGBToHSV(Color(0.2f, 0.4f, 0.8f), h, s, v);
    // The largest channel is blue at 0.8 and the spread is 0.6, so s = 0.6 / 0.8 = 0.75 and h = (4
    // + (0.2 - 0.4) / 0.6) / 6 = 0.6111.
    EXPECT_NEAR(h, 0.6111111f, 1e-5f);
    EXPECT_FLOAT_EQ(s, 0.75f);
    EXPECT_FLOAT_EQ(v, 0.8f);
    EXPECT_EQ(Color::HSVToRGB(h, s, v), Color(0.2f, 0.4f, 0.8f));
}

TEST(Color32Test, ConversionsClampAndRoundHalfToEven) {
    const Color32 c = Color(0.5f, 1.5f, -0.25f, 0.2f);  // 127.5 -> 128 (even), clamped, 51
    EXPECT_EQ(c, Color32(128, 255, 0, 51));
    // Converting back divides by 255, so 51 becomes 0.2. Both conversions are implicit.
    const Color back = Color32(255, 51, 0, 255);
    EXPECT_EQ(back, Color(1, 0.2f, 0, 1));
    EXPECT_EQ(Color32(Color::white()), Color32(255, 255, 255, 255));
    // Blending rounds to whole bytes too: halfway from 0 to 255 is 127.5, which becomes 128, and
    // alpha is blended like the other channels.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(128, 50, 5, 128));
}

}  // namespace
