// The object pool, the spawn points and the billboard.
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/interaction/ItemSpawner.h"
#include "game/interaction/ObjectLookAtPlayer.h"
#include "game/interaction/ObjectPooler.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Registers the "Bubble" template before each test that uses the pool. The pooler is asked for
// objects by that name, so without the registration it would have nothing to build from.
class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        // The template is a factory: each call makes a fresh object, so two bubbles with the same
        // address mean that the pool reused one.
        engine::Runtime::Get().RegisterTemplate("Bubble", [] { return GameObject::Create("Bubble"); });
    }
};

TEST_F(Pool, IsASingletonWithOneHolderPerTemplate) {
    // No test creates a pooler beforehand; asking for the instance is enough to get one on its own
    // named object.
    game::ObjectPooler* pooler = game::ObjectPooler::Instance();
    EXPECT_EQ(pooler->gameObject()->name(), "ObjectPooler [singleton]");
    GameObject* bubble = pooler->SpawnObject("Bubble", Vector3(1, 2, 3), engine::Quaternion::identity());
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->transform()->parent());
    // The holder's name comes from the template's, "Bubble" giving "Bubbles [holder]", and the
    // chain is pooler, then holder, then spawned object.
    EXPECT_EQ(bubble->transform()->parent()->gameObject()->name(), "Bubbles [holder]");
    EXPECT_EQ(bubble->transform()->parent()->parent(), pooler->transform());
    EXPECT_EQ(bubble->transform()->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(bubble->activeInHierarchy());
}

TEST_F(Pool, ReturnsTheSameObjectOnceDeactivatedAndANewOneWhileActive) {
    game::ObjectPooler* pooler = game::ObjectPooler::Instance();
    const auto rot = engine::Quaternion::Euler(0, 90, 0);
    GameObject* first = pooler->SpawnObject("Bubble", Vector3(0, 0, 0), engine::Quaternion::identity());
    GameObject* second = pooler->SpawnObject("Bubble", Vector3(1, 0, 0), engine::Quaternion::identity());
    // The first bubble is still active, so the pool may not hand it out again.
    EXPECT_NE(first, second);
    // Deactivating is the whole return step: there is no call that gives an object back.
    first->SetActive(false);
    GameObject* again = pooler->SpawnObject("Bubble", Vector3(5, 0, 0), rot);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->position(), Vector3(5, 0, 0));
    // Three requests were served by two objects, because the third took the inactive one.
    EXPECT_EQ(pooler->PooledObjects("Bubble").size(), 2u);
}

TEST_F(Pool, AnObjectDestroyedElsewhereIsReplaced) {
    game::ObjectPooler* pooler = game::ObjectPooler::Instance();
    GameObject* first = pooler->SpawnObject("Bubble", Vector3(), engine::Quaternion::identity());
    engine::DestroyImmediate(first);
    GameObject* next = pooler->SpawnObject("Bubble", Vector3(), engine::Quaternion::identity());
    ASSERT_NE(next, nullptr);
    // One entry and not two: the destroyed bubble has to leave the list. The new pointer isn't
    // compared with the old one, since freed memory can be handed out again at the same address.
    EXPECT_EQ(pooler->PooledObjects("Bubble").size(), 1u);
}

TEST(Spawner, GivesTheFirstSpawnPoint) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<game::ItemSpawner>();
    auto* a = GameObject::Create("A");
    // Only A is moved, so the expected point can't come from B.
    a->transform()->SetPosition(Vector3(1, 2, 3));
    auto* b = GameObject::Create("B");
    spawner->spawnerArray = {a->transform(), b->transform()};
    EXPECT_EQ(spawner->GetNextSpawnPoint(), Vector3(1, 2, 3));
    spawner->spawnerArray.clear();
    // Capturing starts after the successful call, so the error can only belong to the empty array.
    // The point returned in that case is not checked.
    engine::LogCapture log;
    spawner->GetNextSpawnPoint();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Item spawner has no spawn point"));
}

TEST(Billboard, FacesTheActiveCameraEveryFrame) {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetPosition(Vector3(0, 1, -2));
    GameObject::Create("Editor")->AddComponent<game::AquariumEditorManager>();
    auto* board = GameObject::Create("Label");
    board->transform()->SetPosition(Vector3(0, 1, 0));
    board->AddComponent<game::ObjectLookAtPlayer>();
    engine::HeadlessRunner(1.0f / 60.0f).RunFrames(1);
    // From the board at (0, 1, 0) to the camera at (0, 1, -2) is (0, 0, -2), which has the unit
    // direction (0, 0, -1).
    EXPECT_EQ(board->transform()->forward(), Vector3(0, 0, -1));
    cameraObject->transform()->SetPosition(Vector3(2, 1, 0));
    engine::HeadlessRunner(1.0f / 60.0f).RunFrames(1);
    // The camera is now at (2, 1, 0), two units along x, so the board must turn to (1, 0, 0). A
    // direction worked out once at the start would still be (0, 0, -1).
    EXPECT_EQ(board->transform()->forward(), Vector3(1, 0, 0));
}

}  // namespace
