// The engine's procedural meshes: valid, closed where they should be, wound with their normals.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"
#include "engine/render/MeshGen.h"
#include "tests/support/MeshChecks.h"

using namespace engine;

namespace {

// Pairs a label with a factory, so the mesh is built when a test body calls make and not while the
// suite is being registered.
struct Gen {
    const char* name;
    std::function<MeshPtr()> make;
};

class MeshGenTest : public ::testing::TestWithParam<Gen> {};

TEST_P(MeshGenTest, ValidWithUnitNormalsOutwardWindingAndTightBounds) {
    MeshPtr m = GetParam().make();
    aqtest::ExpectWellFormedMesh(*m);
}

// The closing lambda makes each name the suffix of its test, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    All, MeshGenTest,
    ::testing::Values(Gen{"Box", [] { return MeshGen::Box({1, 2, 3}); }},
                      Gen{"Sphere", [] { return MeshGen::Sphere(0.5f, 24, 12); }},
                      Gen{"Cylinder", [] { return MeshGen::Cylinder(0.3f, 1.0f, 20); }},
                      Gen{"Plane", [] { return MeshGen::Plane(2, 1, 4, 3); }},
                      Gen{"Quad", [] { return MeshGen::Quad(1, 2); }},
                      Gen{"Rock", [] { return MeshGen::RoundedRock(0.5f, 42); }},
                      Gen{"Leaf", [] { return MeshGen::LeafBlade(); }}),
    [](const ::testing::TestParamInfo<Gen>& i) { return std::string(i.param.name); });

TEST(MeshGenShapes, ClosedShapesPointTheirNormalsAwayFromTheCentre) {
    for (const MeshPtr& m : {MeshGen::Box(), MeshGen::Sphere(), MeshGen::RoundedRock(0.5f, 9)}) {
        const Vector3 c = m->bounds().center;
        int inward = 0;
        // A normal that leans back towards the bounds centre has a negative dot product with the
        // vertex's offset from it.
        for (size_t i = 0; i < m->vertices().size(); ++i)
            if (Vector3::Dot(m->normals()[i], m->vertices()[i] - c) < 0) ++inward;
        // A few strays are tolerated: 100 vertices give a limit of 100 / 20 + 1 = 6, so at most
        // five. The + 1 keeps the limit above zero for meshes of fewer than 20 vertices.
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

TEST(MeshGenShapes, LeafSwaysFromTheTip) {
    auto leaf = MeshGen::LeafBlade(0.4f, 0.05f, 0.3f);
    EXPECT_NEAR(leaf->bounds().min().y, 0.0f, 1e-4f);
    for (size_t i = 0; i < leaf->vertices().size(); ++i)
        EXPECT_NEAR(leaf->uv2()[i].x, leaf->uv()[i].y, 1e-5f) << "weight rises with height along the blade";
}

TEST(MeshTest, ValidityCatchesBadIndicesAndAttributeSizes) {
    auto m = Mesh::Create("Bad");
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m->SetTriangles({0, 1, 2});
    std::string why;
    EXPECT_TRUE(m->IsValid(&why));
    // With three vertices the highest valid index is 2, so 3 is the first one out of range.
    m->SetTriangles({0, 1, 3});
    EXPECT_FALSE(m->IsValid(&why));
    EXPECT_EQ(why, "an index is out of range");
    m->SetTriangles({0, 1});
    EXPECT_FALSE(m->IsValid(&why));
    EXPECT_EQ(why, "an index list is not made of whole triangles");
    // The good triangles go back first, so the single normal for three vertices is the one fault
    // left to report.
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
    // Vertex 1 lies in one triangle of each slope, with face normals along (-1, 1, 0) and (1, 1,
    // 0). Their sum (0, 2, 0) normalises to straight up, while vertex 0 touches the left slope
    // alone and keeps its negative x.
    EXPECT_NEAR(m->normals()[1].y, 1.0f, 1e-4f);
    EXPECT_NEAR(m->normals()[1].x, 0.0f, 1e-4f);
    EXPECT_LT(m->normals()[0].x, 0.0f);
    EXPECT_EQ(m->bounds().min(), Vector3(-1, 0, 0));
    EXPECT_EQ(m->bounds().max(), Vector3(1, 1, 1));
    const uint32_t v = m->version();
    // Even setting an empty colour list must raise the version.
    m->SetColors({});
    EXPECT_GT(m->version(), v);
    // Writing sub-mesh 2 of a mesh that has just sub-mesh 0 grows the count to three and leaves
    // sub-mesh 1 empty: 12 + 0 + 3 = 15 indices.
    m->SetTriangles({0, 1, 2}, 2);
    EXPECT_EQ(m->subMeshCount(), 3);
    EXPECT_EQ(m->indexCount(), 15u);
}

}  // namespace
