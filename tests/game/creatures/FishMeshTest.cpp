// The fish mesh: well formed for every tail and marking, one body length long, rigid in front and
// bending towards the tail, two-toned, and each species' silhouette and marking where it belongs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "game/creatures/FishMesh.h"
#include "tests/support/MeshChecks.h"

using namespace game;
using engine::Color;
using engine::Color32;

namespace {

using Tail = FishStyle::Tail;
using Marking = FishStyle::Marking;

FishStyle Style(Tail tail, Marking marking, float height) {
    FishStyle st;
    st.tail = tail;
    st.marking = marking;
    st.height = height;
    st.patternColor = Color32(20, 120, 255);
    st.accentColor = Color32(220, 30, 40);
    return st;
}

TEST(FishMesh, EveryTailAndMarkingIsWellFormed) {
    for (Tail tail : {Tail::Forked, Tail::Fan, Tail::Double, Tail::Round, Tail::Pointed})
        for (Marking m : {Marking::None, Marking::Stripe, Marking::Bands, Marking::Neon, Marking::Lambchop})
            for (float height : {0.28f, 0.87f}) {
                SCOPED_TRACE(testing::Message() << "tail " << static_cast<int>(tail) << " marking " << static_cast<int>(m)
                                                << " height " << height);
                engine::MeshPtr fish = FishMesh::Build(Style(tail, m, height));
                aqtest::ExpectWellFormedMesh(*fish);
                ASSERT_EQ(fish->uv2().size(), fish->vertices().size());
                EXPECT_NEAR(fish->bounds().max().z, 0.5f, 0.03f) << "snout at +z";
            }
}

TEST(FishMesh, IsOneUnitLongWithTheBendWeightTowardsTheTail) {
    auto fish = FishMesh::Build();
    EXPECT_GT(fish->bounds().size().z, 0.95f);
    EXPECT_LT(fish->bounds().size().z, 1.15f);
    float headMax = 0, tailMin = 10;
    for (size_t i = 0; i < fish->vertices().size(); ++i) {
        const float z = fish->vertices()[i].z, w = fish->uv2()[i].x;
        if (z > 0.1f) headMax = std::max(headMax, w);
        if (z < -0.4f) tailMin = std::min(tailMin, w);
    }
    EXPECT_EQ(headMax, 0.0f) << "the front half stays rigid";
    EXPECT_GE(tailMin, 1.0f) << "the tail fin swings fully";
    // Two tones: the back is darker than the belly for the default colours.
    const auto& v = fish->vertices();
    const auto& col = fish->colors();
    float top = 0, bottom = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (std::fabs(v[i].z) > 0.1f || std::fabs(v[i].x) > 0.05f) continue;
        if (v[i].y > 0.1f && v[i].y < 0.19f) top = std::max(top, Color(col[i]).grayscale());
        if (v[i].y < -0.1f && v[i].y > -0.17f) bottom = std::max(bottom, Color(col[i]).grayscale());
    }
    EXPECT_LT(top + 0.1f, bottom);
}

// uv2.y moves the fins with the swim clip: the body and eyes never, the pectorals (beside the body,
// behind the gills) beat from their root to their edge, the tail and the fins on the back ripple.
TEST(FishMesh, FinsCarryTheirMotionWeightsAndTheBodyNone) {
    FishStyle st;
    auto fish = FishMesh::Build(st);
    const auto& v = fish->vertices();
    const auto& w = fish->uv2();
    float beatMin = 0, rippleMax = 0, bodyMax = 0, tailMax = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const float f = w[i].y;
        beatMin = std::min(beatMin, f);
        rippleMax = std::max(rippleMax, f);
        if (f < 0) {
            EXPECT_GT(v[i].z, 0.05f) << "a beating vertex behind the pectorals' place";
            EXPECT_GT(std::fabs(v[i].x), st.width * 0.4f) << "a beating vertex inside the body";
        }
        if (v[i].z < -0.5f) tailMax = std::max(tailMax, f);
        // The middle of the flank, clear of every fin: body only.
        if (std::fabs(v[i].y) < 0.05f && std::fabs(v[i].z) < 0.05f) bodyMax = std::max(bodyMax, std::fabs(f));
    }
    EXPECT_NEAR(beatMin, -1.0f, 1e-5f) << "pectoral edges beat fully";
    EXPECT_NEAR(rippleMax, 1.0f, 1e-5f) << "fin edges ripple fully";
    EXPECT_GT(tailMax, 0.5f) << "the tail fin's edge ripples";
    EXPECT_EQ(bodyMax, 0.0f) << "the body moves with its bend weight only";
}

TEST(FishMesh, SilhouettesFollowTheSpecies) {
    const auto size = [](const FishStyle& st) { return FishMesh::Build(st)->bounds().size(); };
    // A disc stands much taller than a slim torpedo of the same length.
    EXPECT_GT(size(Style(Tail::Round, Marking::None, 0.87f)).y, 1.8f * size(Style(Tail::Round, Marking::None, 0.28f)).y);
    // A guppy's fan reaches further back and spreads taller than a forked tail of the same size.
    FishStyle fan = Style(Tail::Fan, Marking::None, 0.3f), forked = Style(Tail::Forked, Marking::None, 0.3f);
    fan.tailSize = forked.tailSize = 0.5f;
    fan.dorsalSize = forked.dorsalSize = 0.05f;
    const engine::Bounds fanBounds = FishMesh::Build(fan)->bounds(), forkedBounds = FishMesh::Build(forked)->bounds();
    EXPECT_LT(fanBounds.min().z, forkedBounds.min().z);
    // A double tail splays its two lobes sideways, wider than the body; a single tail stays flat.
    FishStyle twin = Style(Tail::Double, Marking::None, 0.5f);
    twin.tailSize = 0.5f;
    float twinWidth = 0, singleWidth = 0;
    for (const auto& p : FishMesh::Build(twin)->vertices())
        if (p.z < -0.55f) twinWidth = std::max(twinWidth, std::fabs(p.x));
    for (const auto& p : FishMesh::Build(fan)->vertices())
        if (p.z < -0.55f) singleWidth = std::max(singleWidth, std::fabs(p.x));
    EXPECT_GT(twinWidth, 0.1f);
    EXPECT_LT(singleWidth, 0.01f);
}

TEST(FishMesh, MarkingsArePaintedWhereTheSpeciesWearsThem) {
    struct Case {
        Marking marking;
        float tMin, tMax;  // where along the body (0 stalk, 1 snout) the marking's colour must show
        Color32 colour;
    };
    const Case cases[] = {
        {Marking::Neon, 0.3f, 0.75f, Color32(20, 120, 255)},  // the blue line runs from eye to tail
        {Marking::Neon, 0.15f, 0.4f, Color32(220, 30, 40)},   // the red lower rear flank
        {Marking::Lambchop, 0.25f, 0.5f, Color32(20, 120, 255)},
    };
    for (const Case& c : cases) {
        FishStyle st = Style(Tail::Forked, c.marking, 0.3f);
        st.topColor = st.bellyColor = Color32(200, 200, 200);
        engine::MeshPtr fish = FishMesh::Build(st);
        int inside = 0, front = 0;
        const auto& v = fish->vertices();
        for (size_t i = 0; i < v.size(); ++i) {
            const float t = (v[i].z + 0.38f) / 0.88f;
            const Color32 k = fish->colors()[i];
            const int near = std::abs(k.r - c.colour.r) + std::abs(k.g - c.colour.g) + std::abs(k.b - c.colour.b);
            if (near > 120 || std::fabs(v[i].x) < 1e-4f) continue;  // other colours; fins lie in x = 0
            if (t > c.tMin && t < c.tMax) ++inside;
            if (t > 0.9f) ++front;
        }
        EXPECT_GT(inside, 4) << static_cast<int>(c.marking);
        EXPECT_EQ(front, 0) << "the head stays unmarked";
    }
}

}  // namespace
