// The shell meshes: well formed, repeatable by seed, resting on the ground.
#include <gtest/gtest.h>

#include "game/scenes/ShellMesh.h"
#include "tests/support/MeshChecks.h"

using namespace game;

namespace {

TEST(ShellMesh, EveryStyleIsWellFormedAndRestsOnTheGround) {
    for (ShellStyle s : {ShellStyle::Scallop, ShellStyle::Spiral}) {
        engine::MeshPtr m = ShellMesh::Build(s, 0.1f, 3);
        aqtest::ExpectWellFormedMesh(*m);
        EXPECT_NEAR(m->bounds().min().y, 0.0f, 1e-4f);
        EXPECT_EQ(m->vertices(), ShellMesh::Build(s, 0.1f, 3)->vertices()) << "the same seed, the same shell";
    }
}

}  // namespace
