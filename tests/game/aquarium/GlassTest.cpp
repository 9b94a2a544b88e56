// Glass dirt: the clean test, growth up to the base alpha, erasing by texture coordinate, the
// cleaning box; the tint variants and their choice; the staged dirt patch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/aquarium/Dirt.h"
#include "game/aquarium/Glass.h"
#include "game/aquarium/GlassWallManager.h"
#include "game/aquarium/SetupGlassCameraV2.h"
#include "game/aquarium/SetupGlassCameraV3.h"
#include "game/session/ToolAction.h"
#include "engine/core/Log.h"
#include "game/aquarium/GlassCleaningHost.h"

namespace {

using engine::Color32;
using engine::Vector3;

constexpr float Frame = 1.0f / 60.0f;

// A base texture of w x h pixels, each with the given alpha (one alpha for all, or one per pixel).
std::shared_ptr<engine::Texture2D> Base(int w, int h, std::vector<uint8_t> alphas) {
    // A single alpha is spread over the whole texture. A longer list is read one entry per pixel
    // without a bounds check, so it must hold at least w * h values, row by row.
    std::vector<Color32> px(static_cast<size_t>(w * h), Color32(90, 110, 60, 255));
    for (size_t i = 0; i < px.size(); ++i) px[i].a = alphas.size() == 1 ? alphas[0] : alphas[i];
    return engine::Texture2D::FromPixels(w, h, std::move(px));
}

// A pane with a dirt layer as its first child, made of a base texture.
game::Glass* MakePane(std::shared_ptr<engine::Texture2D> base, bool startDirty, bool growing = false) {
    // The scope stays open until the function returns, so the pane wakes only after its texture,
    // renderer and start flags are set below. Waking it inside AddComponent would build the dirt
    // from empty fields.
    engine::BuildScope build;
    auto* pane = engine::GameObject::Create("Pane");
    auto* dirt = engine::GameObject::Create("Dirt", pane->transform());
    dirt->AddComponent<engine::MeshFilter>(engine::MeshGen::Quad(1, 1));
    auto* renderer = dirt->AddComponent<engine::MeshRenderer>(engine::Material::Create("Lit/Transparent"));
    auto* glass = pane->AddComponent<game::Glass>();
    glass->_baseDirtnessTexture = std::move(base);
    glass->_dirtnessRenderer = renderer;
    glass->_startDirty = startDirty;
    glass->_getDirtyOverTime = growing;
    return glass;
}

std::vector<uint8_t> Alphas(game::Glass& glass) {
    std::vector<uint8_t> out;
    for (const Color32& c : glass.DirtTexture()->GetPixels32()) out.push_back(c.a);
    return out;
}

TEST(GlassDirt, CleanWhenAtLeastNinetySevenPercentAreUnderAlpha21) {
    struct Case {
        int cleanPixels;      // of 100
        uint8_t cleanAlpha;   // the alpha of those
        bool clean;
    };
    // Each pane has 100 pixels, so a count is also a percentage. The rows sit on both sides of the
    // two limits: 97 against 96 pixels, and alpha 20 against 21.
    const Case cases[] = {
        {97, 0, true}, {96, 0, false}, {100, 0, true},
        {97, 20, true},   // 20 counts as clean
        {97, 21, false},  // 21 does not
        {0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cleanPixels << " pixels at alpha " << int(c.cleanAlpha));
        std::vector<uint8_t> alphas(100, 255);
        for (int i = 0; i < c.cleanPixels; ++i) alphas[static_cast<size_t>(i)] = c.cleanAlpha;
        game::Glass* glass = MakePane(Base(10, 10, alphas), true);
        glass->goToNextGlassOnce = false;  // only the count, no trip back
        EXPECT_EQ(glass->CheckIfGlassIsClean(), c.clean);
        engine::Destroy(glass->gameObject());
    }
}

TEST(GlassDirt, CleanStartHasNoDirtAndGrowsOneStepAtATimeUpToTheBaseAlpha) {
    game::Glass* glass = MakePane(Base(4, 1, {0, 1, 3, 255}), false);
    EXPECT_EQ(Alphas(*glass), (std::vector<uint8_t>{0, 0, 0, 0}));
    // One step adds 1 to each alpha still below its base: against 0, 1, 3, 255 the first step
    // gives 0, 1, 1, 1. The pixel with base 0 never gets dirty.
    glass->GrowDirtOneStep();
    EXPECT_EQ(Alphas(*glass), (std::vector<uint8_t>{0, 1, 1, 1}));
    // With the step above this makes 301, more than the 255 the dirtiest pixel needs, so the
    // surplus steps also show that nothing goes past its base or wraps round to 0.
    for (int i = 0; i < 300; ++i) glass->GrowDirtOneStep();
    EXPECT_EQ(Alphas(*glass), (std::vector<uint8_t>{0, 1, 3, 255}));

    // A dirty start is the base itself.
    game::Glass* dirty = MakePane(Base(4, 1, {0, 1, 3, 255}), true);
    EXPECT_EQ(Alphas(*dirty), (std::vector<uint8_t>{0, 1, 3, 255}));
}

TEST(GlassDirt, GrowsOneStepPerHundredSecondsAtTheDefaultRate) {
    game::Glass* glass = MakePane(Base(2, 1, {200}), false, true);
    ASSERT_FLOAT_EQ(glass->_gettingDirtyRate, 0.01f);
    // Half-second frames keep the long waits cheap. The sums are 99 s (0.99 of a step), 101 s
    // (1.01) and 201.5 s (2.015), each clear of the exact boundary, where rounding of the added
    // frame times could decide the result.
    engine::HeadlessRunner runner(0.5f);
    runner.RunSeconds(99.0f);
    EXPECT_EQ(Alphas(*glass), (std::vector<uint8_t>{0, 0}));
    runner.RunSeconds(2.0f);
    EXPECT_EQ(Alphas(*glass), (std::vector<uint8_t>{1, 1}));
    runner.RunSeconds(100.5f);
    EXPECT_EQ(Alphas(*glass), (std::vector<uint8_t>{2, 2}));
}

TEST(GlassDirt, ErasesTheBoxAroundTheHitAndIgnoresPixelsOutsideTheTexture) {
    // 8 x 8, all dirty; a 4 x 3 box at the texture's middle with the sponge upright on screen.
    game::Glass* glass = MakePane(Base(8, 8, {255}), true);
    engine::RaycastHit hit;
    // 0.5 of 8 pixels is column 4 and row 4. The sideways start is moved by half the box width,
    // while the rows count down from the hit row itself.
    hit.textureCoord = {0.5f, 0.5f};
    glass->CleanTexture(hit, {4, 3}, {1, 0}, {0, 1});
    // x from 4 + 2 = 6 down to 3, y from 4 down to 2: columns 3..6, rows 2..4.
    const auto& px = glass->DirtTexture()->GetPixels32();
    int erased = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inBox = x >= 3 && x <= 6 && y >= 2 && y <= 4;
            const Color32 c = px[static_cast<size_t>(y * 8 + x)];
            EXPECT_EQ(c.a, inBox ? 0 : 255) << x << "," << y;
            if (c.a == 0) {
                ++erased;
                EXPECT_EQ(c.r, 90);  // the base colour stays, only the alpha goes
            }
        }
    EXPECT_EQ(erased, 12);

    // At a corner most of the box falls outside: only what is inside goes, nothing wraps round.
    game::Glass* corner = MakePane(Base(8, 8, {255}), true);
    // 0.99 * 8 is 7.92, cut down to row 7. Without a check on each column, -1 in row 7 would
    // become index 7 * 8 - 1 = 55, the last pixel of row 6, and the count would be 12 instead of
    // 9.
    hit.textureCoord = {0.0f, 0.99f};
    corner->CleanTexture(hit, {4, 3}, {1, 0}, {0, 1});
    int cornerErased = 0;
    for (const Color32& c : corner->DirtTexture()->GetPixels32()) cornerErased += c.a == 0;
    EXPECT_EQ(cornerErased, 3 * 3);  // columns 2, 1, 0 (-1 falls off), rows 7, 6, 5
}

TEST(GlassDirt, EraseAllLeavesTheBaseColourWithoutAlpha) {
    game::Glass* glass = MakePane(Base(3, 3, {255}), true);
    glass->CleanTexture();
    for (const Color32& c : glass->DirtTexture()->GetPixels32()) {
        EXPECT_EQ(c.a, 0);
        EXPECT_EQ(c.g, 110);
    }
}

TEST(GlassDirt, PointsAreClampedIntoTheBoxOnThePanePlane) {
    game::Glass* glass = MakePane(Base(1, 1, {0}), false);
    glass->transform()->SetPosition({2, 1, 0});
    glass->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // local x is world -z
    // The size is the full width and height, so half of each is allowed on either side of the
    // centre. With this turn, z is held to -0.2..0.2, y to 0.9..1.1, and x is always 2.
    glass->_boundsSize = {0.4f, 0.2f};
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{2, 1, 0}, {2, 1, 0}},
        {{1.5f, 1.05f, -0.1f}, {2, 1.05f, -0.1f}},  // off the plane: pushed onto it
        {{2, 3, 0}, {2, 1.1f, 0}},                  // above the box
        {{2.3f, 0, 1}, {2, 0.9f, 0.2f}},            // past a corner
    };
    for (const Case& c : cases) {
        const Vector3 p = glass->ClampPointToBounds(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-5f);
        EXPECT_NEAR(p.y, c.out.y, 1e-5f);
        EXPECT_NEAR(p.z, c.out.z, 1e-5f);
    }
}

// Records the trips a pane asks for.
struct FakeHost : game::GlassCleaningHost {
    int trips = 0;
    // Panes reach the host through this registration, not through a pointer given to them, so it
    // must exist before a press and take itself out before it dies.
    FakeHost() { Register(this); }
    ~FakeHost() override { Unregister(this); }
    bool IsShopOpen() const override { return false; }
    void SetShopUsable(bool) override {}
    void EnableCameraMove() override {}
    void StartCleaningGlass(const std::vector<engine::Ref<game::Glass>>&, engine::Transform*, int) override { ++trips; }
    void EndCleanWindow() override {}
    void ReturnCamera(std::function<void()> onArrival) override { onArrival(); }
    void EnablePlayerSponge() override {}
};

TEST(GlassDirt, OnlyTheCleaningActionStartsATripFromAPress) {
    auto& script = engine::InputSystem::UseScript();
    FakeHost host;
    game::Glass* glass = MakePane(Base(2, 2, {255}), true);
    engine::HeadlessRunner runner(Frame);
    runner.RunFrames(3);
    ASSERT_FALSE(glass->CheckIsGlassClean());
    // The press is queued for the next frame, so one frame has to run before EventStart can see
    // it. The release gets a frame of its own; otherwise the button would stay down and the next
    // call would be no new press.
    auto pressAndTap = [&](game::ToolAction action) {
        game::CurrentToolAction::current = action;
        script.Next().MouseDown(0, {10, 10});
        runner.RunFrames(1);
        glass->EventStart();
        script.Next().MouseUp(0, {10, 10});
        runner.RunFrames(1);
    };
    pressAndTap(game::ToolAction::Empty);
    pressAndTap(game::ToolAction::TakeOffBackground);
    EXPECT_EQ(host.trips, 0);
    EXPECT_TRUE(glass->canEnterCleanGlass);
    pressAndTap(game::ToolAction::CleanGlass);
    EXPECT_EQ(host.trips, 1);
    EXPECT_FALSE(glass->canEnterCleanGlass);
    // Without a press this frame nothing starts, even with the right action.
    glass->canEnterCleanGlass = true;
    // The flag was reopened by hand and the current action is still CleanGlass from the last call,
    // so the missing press is the only thing left to stop a trip.
    glass->EventStart();
    EXPECT_EQ(host.trips, 1);
}

TEST(GlassDirt, StagedDirtShowsExactlyOneOfItsStages) {
    engine::BuildScope build;
    auto* holder = engine::GameObject::Create("Patch");
    auto* dirt = holder->AddComponent<game::Dirt>();
    ASSERT_EQ(dirt->_maxDirtnessLevel, 3);
    for (int i = 0; i <= 3; ++i)
        dirt->_dirtnessLevels.emplace_back(engine::GameObject::Create("Stage" + std::to_string(i), holder->transform()));
    auto shown = [&] {
        std::vector<int> on;
        for (int i = 0; i <= 3; ++i)
            if (dirt->_dirtnessLevels[static_cast<size_t>(i)]->activeSelf()) on.push_back(i);
        return on;
    };
    for (int level : {0, 1, 2, 3}) {
        dirt->_dirtnessLevel = level;
        dirt->Update();
        EXPECT_EQ(shown(), std::vector<int>{level});
        EXPECT_EQ(dirt->NeedsCleaning(), level > 0);
    }
    // The loop left the level at 3, so this gives 3 - 2 = 1; the next call takes 5 from 1 and
    // stops at 0. Clean changes only the number, and the visible stage follows at the next Update.
    dirt->Clean(2);
    EXPECT_EQ(dirt->_dirtnessLevel, 1);
    dirt->Clean(5);
    EXPECT_EQ(dirt->_dirtnessLevel, 0);

    engine::LogCapture log;
    dirt->EnableDirtnessLevel(4);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Desired dirtness level is out of range"));
    EXPECT_EQ(shown(), std::vector<int>{3});  // unchanged since the last frame showed level 3
}

TEST(GlassDirt, StagedDirtWakesAtALevelFromZeroToTheMaximum) {
    for (float draw : {0.0f, 0.999f}) {
        // The source must be in place before AddComponent: with no BuildScope open, the patch
        // wakes inside that call and picks its level there. Spread over four levels, 0.999 gives
        // 3.996 and so level 3; over three it would stop at 2.
        engine::Random::SetSource([draw] { return draw; });
        auto* holder = engine::GameObject::Create("Patch");
        auto* dirt = holder->AddComponent<game::Dirt>();
        EXPECT_EQ(dirt->_dirtnessLevel, draw == 0.0f ? 0 : 3);
        engine::Destroy(holder);
    }
}

// ---- tint ----

TEST(GlassTint, VariantsFollowTheAngleValue) {
    game::SetupGlassCameraV2 v2;
    game::SetupGlassCameraV3 v3;
    const float A = 0.9f;
    struct Case {
        float v;
        float v2Alpha;
        bool v2Shown;
        float v3Alpha;
        bool v3Shown;
    };
    // The divisors scale a ramp to run from 0 to 1 between two values: 0.7111111 is 1 - 0.13 /
    // 0.45, so v2 falls from A at 0.13 to 0 at 0.45 while v3 rises over the same stretch. At 0.3
    // that is 0.9 * 0.3333 / 0.7111 = 0.42 for v2 and 0.9 * 0.53125 = 0.478 for v3. In each row
    // the reflection shows exactly when the alpha is above 0.
    const Case cases[] = {
        {0.3f, 0.9f * (1 - 0.3f / 0.45f) / 0.7111111f, true, 0.9f * (1 + (0.3f / 0.45f - 1) / 0.7111111f), true},
        {0.6f, 0.0f, false, A, true},
        {-0.05f, A, true, 0.0f, false},
        {0.0f, A, true, 0.0f, false},
        {0.86f, A * (0.86f / 0.85f - 1) / 0.1294117f, true, A, true},
        {0.92f, A * (0.92f / 0.85f - 1) / 0.1294117f, true, A * (1 + (0.92f / 0.88f - 1) / -0.09090912f), true},
        {0.99f, A, true, 0.0f, false},
        {-0.3f, A * (1 - 0.6f) / 0.74f, true, A * (1 + (0.3f / 0.45f - 1) / 0.7111111f), true},
        {-0.48f, A * (1 - 0.96f) / 0.74f, true, A, true},
        {-0.7f, 0.0f, false, A, true},
        {-0.87f, A * (0.87f / 0.86f - 1) / 0.12790704f, true, A, true},
        {-0.93f, A * (0.93f / 0.86f - 1) / 0.12790704f, true, A * (1 + (0.93f / 0.88f - 1) / -0.10227275f), true},
        {-0.99f, A, true, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v);
        const auto a = v2.Evaluate(c.v, A), b = v3.Evaluate(c.v, A);
        EXPECT_NEAR(a.alpha, c.v2Alpha, 1e-5f);
        EXPECT_EQ(a.reflection, c.v2Shown);
        EXPECT_NEAR(b.alpha, c.v3Alpha, 1e-5f);
        EXPECT_EQ(b.reflection, c.v3Shown);
    }
    EXPECT_NEAR(v2.Evaluate(0.3f, A).alpha, 0.42f, 0.005f);
    // The rows meet: no jump at a boundary.
    for (float edge : {0.13f, 0.45f, 0.85f, 0.96f, -0.13f, -0.5f, -0.86f, -0.97f})
        EXPECT_NEAR(v2.Evaluate(edge - 1e-4f, A).alpha, v2.Evaluate(edge + 1e-4f, A).alpha, 0.01f) << edge;
    // v3 turns at other places than v2, such as 0.88 and -0.45. The steepest ramp, 0.9 over 0.08,
    // changes by about 0.002 across the 0.0002 gap, so 0.01 lets the slope pass and still catches
    // a jump.
    for (float edge : {0.13f, 0.45f, 0.88f, 0.96f, -0.13f, -0.45f, -0.88f, -0.97f})
        EXPECT_NEAR(v3.Evaluate(edge - 1e-4f, A).alpha, v3.Evaluate(edge + 1e-4f, A).alpha, 0.01f) << edge;
}

TEST(GlassTint, SetsOnlyTheAlphaAndTheReflection) {
    engine::BuildScope build;
    auto* wall = engine::GameObject::Create("Wall");
    auto* reflection = engine::GameObject::Create("Reflection", wall->transform());
    auto* tint = wall->AddComponent<game::SetupGlassCameraV2>();
    tint->material = engine::Material::Create("Glass");
    tint->material->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    tint->reflectionRenderer = reflection;
    // The argument is the angle value, not an alpha: 0.6 falls where v2 is fully clear, so the
    // alpha becomes 0 and the reflection is switched off, while 0 gives the full 0.9.
    tint->SetTransparency(0.6f);
    EXPECT_EQ(tint->material->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_FALSE(reflection->activeSelf());
    tint->SetTransparency(0.0f);
    EXPECT_EQ(tint->material->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.9f));
    EXPECT_TRUE(reflection->activeSelf());
}

TEST(GlassTint, WallManagerPicksTheVariantByAxisAndTurn) {
    struct Case {
        bool xWall, turned, v2;
    };
    // All four combinations are covered: v2 works when isXWall and turned are equal, v3 when they
    // differ, so exactly one of the two is enabled at a time.
    const Case cases[] = {{false, false, true}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x wall " << c.xWall << ", turned " << c.turned);
        auto* wall = engine::GameObject::Create("Wall");
        auto* v2 = wall->AddComponent<game::SetupGlassCameraV2>();
        auto* v3 = wall->AddComponent<game::SetupGlassCameraV3>();
        auto* manager = wall->AddComponent<game::GlassWallManager>();
        manager->isXWall = c.xWall;
        manager->UpdateWorkingReflection(c.turned);
        EXPECT_EQ(v2->enabled(), c.v2);
        EXPECT_EQ(v3->enabled(), !c.v2);
        // canUseScript is separate from enabled: both variants get it, whichever one was picked.
        // Disabling does more than clear it, as the whole wall object is switched off too.
        manager->EnableUseScript();
        EXPECT_TRUE(v2->canUseScript && v3->canUseScript);
        manager->DisableUseScript();
        EXPECT_FALSE(v2->canUseScript || v3->canUseScript);
        EXPECT_FALSE(wall->activeSelf());
    }
}

}  // namespace
