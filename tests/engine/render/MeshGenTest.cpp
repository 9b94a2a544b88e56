// The procedural meshes: valid, closed where they should be, wound with their normals.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"
#include "engine/render/MeshGen.h"

using namespace engine;

namespace {

struct Gen {
    const char* name;
    std::function<MeshPtr()> make;
};

class MeshGenTest : public ::testing::TestWithParam<Gen> {};

TEST_P(MeshGenTest, ValidWithUnitNormalsOutwardWindingAndTightBounds) {
    MeshPtr m = GetParam().make();
    std::string why;
    ASSERT_TRUE(m->IsValid(&why)) << why;
    ASSERT_GT(m->vertexCount(), 0);
    ASSERT_EQ(m->normals().size(), m->vertices().size());
    ASSERT_EQ(m->uv().size(), m->vertices().size());
    const auto tris = m->triangles();
    ASSERT_GE(tris.size(), 3u);
    ASSERT_EQ(tris.size() % 3, 0u);
    for (const Vector3& n : m->normals()) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f);
    const auto& v = m->vertices();
    const auto& n = m->normals();
    int disagree = 0, degenerate = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
        if (face.sqrMagnitude() < 1e-14f) {
            ++degenerate;
            continue;
        }
        if (Vector3::Dot(face, n[tris[i]] + n[tris[i + 1]] + n[tris[i + 2]]) < 0) ++disagree;
    }
    EXPECT_EQ(disagree, 0) << "triangles wound against their normals would be culled";
    EXPECT_LT(degenerate, static_cast<int>(tris.size() / 3 / 10) + 1);
    Bounds b = m->bounds();
    b.Expand(1e-4f);
    for (const Vector3& p : v) ASSERT_TRUE(b.Contains(p));
    EXPECT_GT(m->bounds().size().sqrMagnitude(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    All, MeshGenTest,
    ::testing::Values(Gen{"Box", [] { return MeshGen::Box({1, 2, 3}); }},
                      Gen{"Sphere", [] { return MeshGen::Sphere(0.5f, 24, 12); }},
                      Gen{"Cylinder", [] { return MeshGen::Cylinder(0.3f, 1.0f, 20); }},
                      Gen{"Plane", [] { return MeshGen::Plane(2, 1, 4, 3); }},
                      Gen{"Quad", [] { return MeshGen::Quad(1, 2); }},
                      Gen{"Rock", [] { return MeshGen::RoundedRock(0.5f, 42); }},
                      Gen{"Fish", [] { return MeshGen::FishBody(); }},
                      Gen{"Leaf", [] { return MeshGen::LeafBlade(); }},
                      Gen{"Scallop", [] { return MeshGen::Shell(ShellStyle::Scallop, 0.1f, 3); }},
                      Gen{"Spiral", [] { return MeshGen::Shell(ShellStyle::Spiral, 0.1f, 3); }}),
    [](const ::testing::TestParamInfo<Gen>& i) { return std::string(i.param.name); });

TEST(MeshGenShapes, ClosedShapesPointTheirNormalsAwayFromTheCentre) {
    for (const MeshPtr& m : {MeshGen::Box(), MeshGen::Sphere(), MeshGen::RoundedRock(0.5f, 9)}) {
        const Vector3 c = m->bounds().center;
        int inward = 0;
        for (size_t i = 0; i < m->vertices().size(); ++i)
            if (Vector3::Dot(m->normals()[i], m->vertices()[i] - c) < 0) ++inward;
        EXPECT_LT(inward, static_cast<int>(m->vertices().size() / 20) + 1) << m->name();
    }
}

TEST(MeshGenShapes, RocksAreRepeatableBySeedAndRestOnAFlatBase) {
    auto a = MeshGen::RoundedRock(0.5f, 5), b = MeshGen::RoundedRock(0.5f, 5), c = MeshGen::RoundedRock(0.5f, 6);
    EXPECT_EQ(a->vertices(), b->vertices());
    EXPECT_NE(a->vertices(), c->vertices());
    const float minY = a->bounds().min().y;
    int nearBase = 0;
    for (const Vector3& p : a->vertices())
        if (p.y < minY + 0.02f) ++nearBase;
    EXPECT_GT(nearBase, 10) << "a flattened base, not a point";
    EXPECT_EQ(a->colors().size(), a->vertices().size());
}

TEST(MeshGenShapes, FishIsOneUnitLongWithTheBendWeightTowardsTheTail) {
    auto fish = MeshGen::FishBody();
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

TEST(MeshGenShapes, LeafSwaysFromTheTipAndShellsSitOnTheGround) {
    auto leaf = MeshGen::LeafBlade(0.4f, 0.05f, 0.3f);
    EXPECT_NEAR(leaf->bounds().min().y, 0.0f, 1e-4f);
    for (size_t i = 0; i < leaf->vertices().size(); ++i)
        EXPECT_NEAR(leaf->uv2()[i].x, leaf->uv()[i].y, 1e-5f) << "weight rises with height along the blade";
    for (ShellStyle s : {ShellStyle::Scallop, ShellStyle::Spiral})
        EXPECT_NEAR(MeshGen::Shell(s, 0.1f)->bounds().min().y, 0.0f, 1e-4f);
}

TEST(MeshTest, ValidityCatchesBadIndicesAndAttributeSizes) {
    auto m = Mesh::Create("Bad");
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m->SetTriangles({0, 1, 2});
    std::string why;
    EXPECT_TRUE(m->IsValid(&why));
    m->SetTriangles({0, 1, 3});
    EXPECT_FALSE(m->IsValid(&why));
    EXPECT_EQ(why, "an index is out of range");
    m->SetTriangles({0, 1});
    EXPECT_FALSE(m->IsValid(&why));
    EXPECT_EQ(why, "an index list is not made of whole triangles");
    m->SetTriangles({0, 1, 2});
    m->SetNormals({{0, 0, 1}});
    EXPECT_FALSE(m->IsValid(&why));
    EXPECT_EQ(why, "normals do not match the vertex count");
}

TEST(MeshTest, RecalculateNormalsSmoothsSharedVerticesAndBoundsFollowVertices) {
    auto m = Mesh::Create();
    // A tent of two triangles sharing the ridge: the ridge normal points straight up.
    m->SetVertices({{-1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}});
    m->SetTriangles({0, 2, 1, 0, 4, 2, 1, 2, 3, 2, 5, 3});
    m->RecalculateNormals();
    EXPECT_NEAR(m->normals()[1].y, 1.0f, 1e-4f);
    EXPECT_NEAR(m->normals()[1].x, 0.0f, 1e-4f);
    EXPECT_LT(m->normals()[0].x, 0.0f);
    EXPECT_EQ(m->bounds().min(), Vector3(-1, 0, 0));
    EXPECT_EQ(m->bounds().max(), Vector3(1, 1, 1));
    const uint32_t v = m->version();
    m->SetColors({});
    EXPECT_GT(m->version(), v);
    m->SetTriangles({0, 1, 2}, 2);
    EXPECT_EQ(m->subMeshCount(), 3);
    EXPECT_EQ(m->indexCount(), 15u);
}

}  // namespace
