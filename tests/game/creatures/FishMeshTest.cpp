// The fish mesh: well formed, one unit long, rigid in front and bending towards the tail, two-toned.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "game/creatures/FishMesh.h"
#include "tests/support/MeshChecks.h"

using namespace game;
using engine::Color;

namespace {

TEST(FishMesh, WellFormed) { aqtest::ExpectWellFormedMesh(*FishMesh::Build()); }

TEST(FishMesh, IsOneUnitLongWithTheBendWeightTowardsTheTail) {
    auto fish = FishMesh::Build();
    ASSERT_EQ(fish->uv2().size(), fish->vertices().size());
    EXPECT_NEAR(fish->bounds().max().z, 0.5f, 0.02f) << "snout at +z";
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
        if (std::fabs(v[i].z) > 0.1f) continue;
        if (v[i].y > 0.1f) top = std::max(top, Color(col[i]).grayscale());
        if (v[i].y < -0.1f) bottom = std::max(bottom, Color(col[i]).grayscale());
    }
    EXPECT_LT(top + 0.1f, bottom);
}

}  // namespace
