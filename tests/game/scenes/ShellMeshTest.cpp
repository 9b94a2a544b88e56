// The shell meshes: well formed, repeatable by seed, resting on the ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/scenes/ShellMesh.h"
#include "tests/support/MeshChecks.h"

using namespace game;

namespace {

TEST(ShellMesh, EveryStyleIsWellFormedAndRestsOnTheGround) {
    for (ShellStyle s : {ShellStyle::Scallop, ShellStyle::Spiral, ShellStyle::Cockle, ShellStyle::Conch}) {
        SCOPED_TRACE(static_cast<int>(s));
        engine::MeshPtr m = ShellMesh::Build(s, 0.1f, 3);
        aqtest::ExpectWellFormedMesh(*m);
        EXPECT_NEAR(m->bounds().min().y, 0.0f, 1e-4f);
        EXPECT_EQ(m->vertices(), ShellMesh::Build(s, 0.1f, 3)->vertices()) << "the same seed, the same shell";
    }
}

// The species read apart by their proportions: a conch's spire stands far taller than a snail's low
// whorls, and a cockle's dome higher than a scallop's flat fan.
TEST(ShellMesh, StylesHaveTheirOwnProportions) {
    auto tallness = [](ShellStyle s) {
        const engine::Bounds b = ShellMesh::Build(s, 0.1f, 3)->bounds();
        return b.size().y / std::max(b.size().x, b.size().z);
    };
    EXPECT_GT(tallness(ShellStyle::Conch), tallness(ShellStyle::Spiral) * 1.5f);
    EXPECT_GT(tallness(ShellStyle::Cockle), tallness(ShellStyle::Scallop) * 1.15f);
}

}  // namespace
