// Placed items: the settling rule with real physics (rest, support loss, landing, game speed), the
// wall-mounted and locked exceptions, the dirty look, costs, and the drop sound.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/GrabItem.h"
#include "game/creatures/PlantManager.h"
#include "game/data/GameData.h"
#include "game/interaction/ItemDropSound.h"
#include "game/localization/LocalizedTexts.h"
#include "game/scenes/ItemModels.h"
#include "game/services/AudioManager.h"
#include "game/session/SavedValueBetweenScenes.h"

using engine::GameObject;
using engine::Vector3;
using game::GrabItem;

namespace {

constexpr float Frame = 1.0f / 60.0f;
// An edge of 0.1 puts the centre of a cube resting on ground at y = 0 at 0.05; the height checks
// below build on that.
constexpr float Cube = 0.1f;


// Runs frames until `done` or `limit` seconds; returns the seconds it took (or -1).
float SecondsUntil(const std::function<bool()>& done, float limit) {
    // RunUntil gives a negative count when the limit passes, which turns into -1 here, so callers
    // must check the sign before using the time. The scene outlives each short-lived runner, so
    // calls follow on from one another.
    const int frames = engine::HeadlessRunner(Frame).RunUntil(done, static_cast<int>(limit / Frame));
    return frames < 0 ? -1.0f : static_cast<float>(frames) * Frame;
}

GameObject* StaticBox(const char* name, const Vector3& center, const Vector3& size, int layer) {
    auto* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(center);
    go->AddComponent<engine::BoxCollider>(size);
    return go;
}

// A 10 cm cube with a dynamic body, its centre at `center`, placed.
GrabItem* PlacedCube(const Vector3& center, bool wall = false) {
    engine::BuildScope build;
    auto* holder = GameObject::Create("Holder");
    auto* object = GameObject::Create("Cube", holder->transform());
    object->SetLayer(game::Layer::AquariumItem);
    object->transform()->SetPosition(center);
    object->AddComponent<engine::BoxCollider>(Vector3(Cube, Cube, Cube));
    // Without this the cube could tip over on landing, and its centre height would no longer tell
    // whether it rests flat.
    object->AddComponent<engine::Rigidbody>()->SetFreezeRotation(true);
    auto* grab = object->AddComponent<GrabItem>();
    grab->isPlaceableOnWall = wall;
    grab->SetIsPlaced();
    return grab;
}

class Settling : public ::testing::Test {
protected:
    void SetUp() override { StaticBox("Soil", Vector3(0, -0.05f, 0), Vector3(2, 0.1f, 2), game::Layer::AquariumBackground); }
};

TEST_F(Settling, ARestingObjectFreezesAfterTwoSecondsOfGameTime) {
    for (int speed : {1, 2}) {
        SCOPED_TRACE(speed);
        game::SavedValueBetweenScenes::SpeedAcceleration = speed;
        // The first cube stays in the scene, so the second goes to x = 0.6 instead of 0.3. Both
        // start exactly on the soil, so the wait begins at once.
        GrabItem* cube = PlacedCube(Vector3(0.3f * static_cast<float>(speed), Cube * 0.5f, 0));
        const float took = SecondsUntil([&] { return cube->CheckItemIsStatic(); }, 5.0f);
        // The wait counts game time, so double speed halves the real seconds: 2 s at speed 1, 1 s
        // at speed 2.
        const float expected = GrabItem::MaxNoObjMovementTime / static_cast<float>(speed);
        EXPECT_GT(took, expected - 0.05f);
        EXPECT_LT(took, expected + 0.15f);
    }
}

TEST_F(Settling, ADroppedObjectFreezesTwoSecondsAfterItStops) {
    GrabItem* cube = PlacedCube(Vector3(0, 0.3f, 0));
    auto* body = cube->GetComponent<engine::Rigidbody>();
    // Both conditions are needed: the speed alone is already 0 at the moment of release, and the
    // height alone is met while the cube is still moving.
    const float landed = SecondsUntil([&] { return cube->transform()->position().y < Cube * 0.5f + 0.002f && body->speed() < 0.01f; }, 3.0f);
    ASSERT_GT(landed, 0.0f);
    EXPECT_FALSE(cube->CheckItemIsStatic());
    const float frozeAfter = SecondsUntil([&] { return cube->CheckItemIsStatic(); }, 5.0f);
    EXPECT_NEAR(frozeAfter, GrabItem::MaxNoObjMovementTime, 0.15f);
}

TEST_F(Settling, RemovingTheSupportMakesItFallAndFreezeOneSecondAfterLanding) {
    GameObject* support = StaticBox("Rock below", Vector3(0, 0.1f, 0), Vector3(0.3f, 0.2f, 0.3f), game::Layer::AquariumItem);
    GrabItem* cube = PlacedCube(Vector3(0, 0.2f + Cube * 0.5f, 0));
    // The cube has to be frozen on the rock first; only then does the next part show that a frozen
    // item is let go again.
    ASSERT_GT(SecondsUntil([&] { return cube->CheckItemIsStatic(); }, 4.0f), 0.0f);
    engine::HeadlessRunner(Frame).RunFrames(17);  // somewhere between two ground checks

    engine::Destroy(support);
    // A frozen cube isn't pulled down when the rock vanishes; its own periodic ground check has to
    // notice. At worst the rock goes just after a check, so a full ToGroundCheckCd passes, plus
    // two frames of slack.
    const float unfroze = SecondsUntil([&] { return !cube->CheckItemIsStatic(); }, 2.0f);
    ASSERT_GE(unfroze, 0.0f);
    EXPECT_LE(unfroze, GrabItem::ToGroundCheckCd + 2 * Frame);
    EXPECT_TRUE(cube->_isFalling);

    const float fell = SecondsUntil([&] { return cube->transform()->position().y < Cube * 0.5f + 0.003f; }, 2.0f);
    ASSERT_GE(fell, 0.0f);
    // A fall after lost support is marked by _isFalling and uses the shorter OnGroundTimeToStatic,
    // unlike the first drop of a new item. The mark must be gone afterwards and the height near
    // 0.05, which rules out freezing in mid-air.
    const float frozeAfter = SecondsUntil([&] { return cube->CheckItemIsStatic(); }, 3.0f);
    EXPECT_GT(frozeAfter, GrabItem::OnGroundTimeToStatic - 0.15f);
    EXPECT_LT(frozeAfter, GrabItem::OnGroundTimeToStatic + 0.1f);
    EXPECT_FALSE(cube->_isFalling);
    EXPECT_NEAR(cube->transform()->position().y, Cube * 0.5f, 0.003f);
}

TEST_F(Settling, WallMountedObjectsNeverChangeTheirPhysicsByThemselves) {
    // One item hangs still without gravity and would freeze under the normal rule; the other is
    // frozen over empty space and would be let go. Four seconds is twice the normal wait, enough
    // for either to happen.
    GrabItem* hanging = PlacedCube(Vector3(0, 0.5f, 0), true);
    hanging->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    GrabItem* frozenInAir = PlacedCube(Vector3(0.5f, 0.5f, 0), true);
    frozenInAir->SetIsItemStatic(true);
    engine::HeadlessRunner(Frame).RunSeconds(4.0f);
    EXPECT_FALSE(hanging->CheckItemIsStatic());
    EXPECT_TRUE(frozenInAir->CheckItemIsStatic());
}

TEST_F(Settling, LockedOrUnplacedObjectsAreLeftAlone) {
    GrabItem* locked = PlacedCube(Vector3(0, Cube * 0.5f, 0));
    locked->SetIsKinematicCheckLocked(true);
    GrabItem* unplaced = PlacedCube(Vector3(0.5f, Cube * 0.5f, 0));
    // PlacedCube has already marked it as placed, so the mark is taken back. Both cubes then rest
    // for 3 s, longer than the usual 2, so only the lock and the missing mark can keep them from
    // freezing.
    unplaced->_isPlaced = false;
    engine::HeadlessRunner(Frame).RunSeconds(3.0f);
    EXPECT_FALSE(locked->CheckItemIsStatic());
    EXPECT_FALSE(unplaced->CheckItemIsStatic());
    // Loaded objects settle even before placement marks them.
    unplaced->loadedFromSave = true;
    EXPECT_GT(SecondsUntil([&] { return unplaced->CheckItemIsStatic(); }, 3.0f), 0.0f);
}

TEST(GrabItemState, WithoutARigidBodyStaticQueriesAreFalse) {
    auto* grab = GameObject::Create("Bare")->AddComponent<GrabItem>();
    // With no body to freeze the request has no effect, and with no asset item set, the category
    // and cost stay at None and 0.
    grab->SetIsItemStatic(true);
    EXPECT_FALSE(grab->CheckItemIsStatic());
    grab->SetHeaterTemperature(30);  // no heater: ignored
    EXPECT_EQ(grab->GetItemCategory(), game::ItemCategory::None);
    EXPECT_EQ(grab->GetItemCost(), 0.0f);
}

TEST(GrabItemState, CreationCopiesCostAndWaterTypeUnlessLoaded) {
    auto& data = game::GameData::Shared();
    auto* coral = data.FindItemAs<game::PlaceableItem>("reef_brain_coral");
    GrabItem *fresh = nullptr, *loaded = nullptr;
    {
        // The asset, the loaded flag and the saved cost must be set before the items wake at the
        // end of this scope, since waking copies the cost from the asset. The loaded item skips
        // the copy and keeps its 7.
        engine::BuildScope build;
        fresh = GameObject::Create("Fresh", GameObject::Create("H1")->transform())->AddComponent<GrabItem>();
        fresh->objectAssetItem = coral;
        loaded = GameObject::Create("Loaded", GameObject::Create("H2")->transform())->AddComponent<GrabItem>();
        loaded->objectAssetItem = coral;
        loaded->loadedFromSave = true;
        loaded->itemCost = 7.0f;
    }
    EXPECT_FLOAT_EQ(fresh->GetItemCost(), coral->itemCost);
    EXPECT_FLOAT_EQ(loaded->GetItemCost(), 7.0f);
    EXPECT_EQ(fresh->GetItemWaterType(), "S");
    EXPECT_EQ(fresh->GetGrabItemHolder()->name(), "H1");
    EXPECT_EQ(fresh->GetItemCategory(), game::ItemCategory::Reef);
    EXPECT_EQ(fresh->GetLocalizedName(), game::LocalizedTexts::Get(coral->_name));
    EXPECT_NE(fresh->GetLocalizedName(), coral->_name);  // a text, not its key
}

TEST(GrabItemState, APlantIsWorthItsCurrentPlantCost) {
    auto& data = game::GameData::Shared();
    game::ItemModels::RegisterAll(data);
    auto* item = data.FindItemAs<game::PlaceableItem>("plant_vallisneria");
    auto* holder = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), nullptr);
    auto* grab = holder->GetComponentInChildren<GrabItem>();
    ASSERT_TRUE(grab->GetComponent<game::PlantManager>()) << "no plant component";
    ASSERT_TRUE(grab->GetPlantManager());
    // 999 is a marker: GetItemCost must pass over the stored cost and ask the plant manager, so a
    // new cost set on a plant doesn't show.
    grab->SetNewCost(999.0f);
    EXPECT_FLOAT_EQ(grab->GetItemCost(), static_cast<float>(grab->GetPlantManager()->PlantCost()));
    EXPECT_TRUE(grab->CanPlaceItemOnGround());
}

TEST(GrabItemDirt, FiltersShowTheDirtyMaterialOtherObjectsOnlyCarryTheFlag) {
    auto& data = game::GameData::Shared();
    // The items are never handed this editor, yet take the dirty material from it, so it has to
    // exist with its material set before the first one is marked dirty.
    auto* editor = GameObject::Create("Editor")->AddComponent<game::AquariumEditorManager>();
    editor->dirtyFilterMaterial = engine::Material::Create("Lit", "DirtyFilter");
    game::ItemModels::RegisterAll(data);
    struct Case {
        const char* id;
        int saveId;
        bool dirtyLook;
    };
    for (const Case& c : {Case{"filter_sponge", 32, true}, Case{"filter_hang_on", 121, true}, Case{"filter_canister", 122, true},
                          Case{"stone_big_red", 30, false}}) {
        SCOPED_TRACE(c.id);
        auto* item = data.FindItemAs<game::PlaceableItem>(c.id);
        ASSERT_EQ(GrabItem::SaveId(item), c.saveId);
        auto* holder = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), nullptr);
        auto* grab = holder->GetComponentInChildren<GrabItem>();
        auto* renderer = grab->GetComponent<engine::MeshRenderer>();
        auto before = renderer->sharedMaterial();
        grab->SetItemIsDirtyValue(true);
        EXPECT_TRUE(grab->IsItemDirty());
        // Material objects are compared, not their looks. The stone must keep the very one it had,
        // though it reports itself dirty as well.
        EXPECT_EQ(renderer->sharedMaterial() == editor->dirtyFilterMaterial, c.dirtyLook);
        if (!c.dirtyLook) {
            EXPECT_EQ(renderer->sharedMaterial(), before);
        }
        grab->SetItemIsDirtyValue(false);
        EXPECT_FALSE(grab->IsItemDirty());
    }
}

// The background panel: a static box that struck items make sound on.
struct Background {
    GameObject* object = GameObject::Create("Background");
    engine::AudioSource* source = nullptr;
    Background() {
        object->SetLayer(game::Layer::AquariumBackground);
        object->transform()->SetPosition(Vector3(0, -0.05f, 0));
        object->AddComponent<engine::BoxCollider>(Vector3(2, 0.1f, 2));
        source = object->AddComponent<engine::AudioSource>();
        // Nothing may play before a hit, because the test takes any voice on this source as the
        // sound of a strike.
        source->SetPlayOnAwake(false);
        source->SetVolume(0.125f);  // a one-shot through the manager sets the record's volume
        object->AddComponent<game::ItemDropSound>();
    }
};

TEST(ItemDrop, AShellStrikingTheBackgroundSoundsAPlantDoesNot) {
    auto* managerObject = GameObject::Create("Audio");
    managerObject->AddComponent<engine::AudioSource>();
    auto* manager = managerObject->AddComponent<game::AudioManager>();
    manager->sounds = game::AudioManager::MakeGameSounds();
    Background background;
    game::ItemModels::RegisterAll(game::GameData::Shared());
    auto drop = [&](const char* id, float x) {
        auto* item = game::GameData::Shared().FindItemAs<game::PlaceableItem>(id);
        auto* holder = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), Vector3(x, 0.1f, 0),
                                                          engine::Quaternion::identity());
        holder->GetComponentInChildren<GrabItem>()->SetIsPlaced();
    };
    const float recordVolume = manager->Find("HitBackground")->volume;
    // If the two volumes were equal, the volume checks below could not tell a played sound from
    // silence.
    ASSERT_NE(recordVolume, 0.125f);
    // The plant goes first because the shell's sound leaves the source at the record's volume, and
    // a later check for silence would fail. The two land 1 apart, so they can't touch each other.
    drop("plant_hygrophila", -0.5f);
    engine::HeadlessRunner(Frame).RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(background.source->volume(), 0.125f);
    EXPECT_EQ(background.source->voiceCount(), 0);
    drop("shell_scallop", 0.5f);
    const float heard = SecondsUntil([&] { return background.source->voiceCount() > 0; }, 1.0f);
    EXPECT_GE(heard, 0.0f);
    EXPECT_FLOAT_EQ(background.source->volume(), recordVolume);
}

}  // namespace
