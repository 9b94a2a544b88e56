// Item models of the whole catalogue: holder and item object, physics parts, flags and displays.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/HeaterManager.h"
#include "game/creatures/PlantManager.h"
#include "game/data/ItemCategory.h"
#include "game/data/PlantScriptable.h"
#include "game/aquarium/ThermometerManager.h"
#include "game/scenes/DeviceDisplays.h"
#include "game/scenes/ItemShapes.h"
#include "tests/game/scenes/SceneTestKit.h"

namespace {

// Turns items of the shared game data into scene objects and checks what comes out. The usual path
// runs from a GameData item through ItemModels::TemplateNameFor to Runtime::Instantiate, and the
// tests then inspect the holder, its first child and their components. Templates have to be
// registered with scenetest::RegisterContent before they are instantiated; the shape-name and sway
// tests instantiate nothing and do without it. ModelledItems supplies the catalogue-wide tests,
// which drop the items that have no model.
std::vector<game::PlaceableItem*> ModelledItems() {
    std::vector<game::PlaceableItem*> out;
    for (game::Item* item : game::GameData::Shared().Items()) {
        auto* p = dynamic_cast<game::PlaceableItem*>(item);
        // The cast gives null for an item that is not placeable, so the null test has to stand
        // before HasModel, which needs an object to refer to.
        if (p && game::ItemModels::HasModel(*p)) out.push_back(p);
    }
    return out;
}

TEST(ItemModels, EveryShapeOfTheContentIsKnown) {
    for (game::Item* item : game::GameData::Shared().Items()) {
        auto* p = dynamic_cast<game::PlaceableItem*>(item);
        // An empty shape, a tank and a background panel are passed over, so IsKnownShape is never
        // asked about them. Any other shape name on a placeable item has to be known.
        if (!p || p->modelHint.shape.empty() || p->modelHint.shape == "tank" || p->modelHint.shape == "background_panel") continue;
        // EXPECT rather than ASSERT keeps the loop going, so one run lists every unknown shape
        // with its item.
        EXPECT_TRUE(game::ItemShapes::IsKnownShape(p->modelHint.shape)) << p->id << ": " << p->modelHint.shape;
    }
}

TEST(ItemModels, EveryDecorationPlantAndDeviceHasAWorkingModel) {
    scenetest::RegisterContent();
    const auto items = ModelledItems();
    // With an empty list the loop below would check nothing and still pass; the lower bound rules
    // that out.
    ASSERT_GE(items.size(), 30u);
    for (game::PlaceableItem* item : items) {
        SCOPED_TRACE(item->id);
        engine::GameObject* holder = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), nullptr);
        ASSERT_NE(holder, nullptr);
        // The count is asserted first because the next line takes child 0 without asking whether
        // there is one.
        ASSERT_GE(holder->transform()->childCount(), 1);
        engine::GameObject* object = holder->transform()->GetChild(0)->gameObject();
        auto* grab = object->GetComponent<game::GrabItem>();
        ASSERT_NE(grab, nullptr);
        // Compares addresses: the grab item must point at this very catalogue entry, not at an
        // equal copy.
        EXPECT_EQ(grab->objectAssetItem, item);
        EXPECT_EQ(grab->GetGrabItemHolder(), holder);
        EXPECT_FLOAT_EQ(grab->itemCost, item->itemCost);
        EXPECT_EQ(grab->GetBaseItemName(), item->baseItemName);
        EXPECT_EQ(grab->GetItemWaterType(), item->waterType);
        EXPECT_EQ(object->layer(), game::Layer::AquariumItem);
        EXPECT_EQ(holder->layer(), game::Layer::AquariumItem);
        auto* collider = object->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger());
        auto* body = object->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        auto* filter = object->GetComponent<engine::MeshFilter>();
        ASSERT_TRUE(filter && filter->sharedMesh());
        std::string why;
        // The check runs before its message is put together, so a reason written into why is there
        // to be printed.
        EXPECT_TRUE(filter->sharedMesh()->IsValid(&why)) << why;
        EXPECT_TRUE(object->GetComponent<engine::MeshRenderer>()->sharedMaterial());
        // Fitted to the hint's size (a plant's leaves spreading wider than its body), centred on the item
        // object, resting on the holder's origin; the solid body is the hint's size.
        const engine::Vector3 size = filter->sharedMesh()->bounds().size();
        // rfind with start 0 can match only at the beginning, which makes it a prefix test:
        // "plant_stem" gets the spread, a name with "plant_" further in does not. The factor goes
        // on x and z alone, as height is never widened.
        const float spread = item->modelHint.shape.rfind("plant_", 0) == 0 ? game::ItemShapes::PlantSpread : 1.0f;
        EXPECT_NEAR(size.x, item->modelHint.size.x * spread, 1e-3f);
        EXPECT_NEAR(size.y, item->modelHint.size.y, 1e-3f);
        EXPECT_NEAR(size.z, item->modelHint.size.z * spread, 1e-3f);
        const engine::Vector3 solid = collider->size();
        EXPECT_NEAR(solid.x, item->modelHint.size.x, 1e-5f);
        EXPECT_NEAR(solid.y, item->modelHint.size.y, 1e-5f);
        EXPECT_NEAR(solid.z, item->modelHint.size.z, 1e-5f);
        // A mesh centred on its object reaches half its height below it, so a 0.3 high item must
        // sit at 0.15 for its foot to be at 0.
        EXPECT_NEAR(object->transform()->localPosition().y, size.y * 0.5f, 1e-5f);

        const bool device = game::ItemCategoryExtensions::IsSinglePurchaseDevice(item->itemCategory);
        // One flag decides two expectations: a single-purchase device can go on a wall and has a
        // kinematic body, and other items have neither.
        EXPECT_EQ(grab->CanPlaceItemOnWall(), device);
        EXPECT_EQ(body->isKinematic(), device);
        EXPECT_EQ(grab->CanPlaceItemOnGround(), game::ItemCategoryExtensions::IsPlant(item->itemCategory));
        // Comparing two truths checks both directions: the heater must carry the manager and every
        // other item must lack it. The thermometer line works the same way.
        EXPECT_EQ(object->GetComponent<game::HeaterManager>() != nullptr, item->baseItemName == "heater");
        EXPECT_EQ(object->GetComponent<game::ThermometerManager>() != nullptr, item->baseItemName == "thermometer");
        // Removed at once, so the holders of earlier items do not pile up in the shared runtime
        // while the loop goes on.
        engine::DestroyImmediate(holder);
    }
}

// A plant sways as one: its sway weight rises with height, from none at its foot to nearly full at
// its top, so stems carry their leaves with them.
TEST(ItemModels, PlantsSwayMoreTheHigherTheyReach) {
    for (const char* shape : {"plant_rosette", "plant_stem", "plant_grass", "plant_caulerpa"}) {
        SCOPED_TRACE(shape);
        game::ModelHint hint;
        hint.shape = shape;
        hint.size = engine::Vector3(0.1f, 0.3f, 0.1f);
        // The shape is built straight from a hint, so this test depends on no catalogue item and
        // gives the four plant kinds the same size and seed.
        const game::ItemShape item = game::ItemShapes::Make(hint, 5);
        ASSERT_TRUE(item.sways);
        const auto& v = item.mesh->vertices();
        const auto& w = item.mesh->uv2();
        // The loop below reads both arrays with one index, so there must be exactly one sway
        // weight per vertex.
        ASSERT_EQ(w.size(), v.size());
        const float lo = item.mesh->bounds().min().y, span = item.mesh->bounds().size().y;
        // Each starts at the end of the range it is moved away from. The largest weight at the
        // foot and the smallest at the top are kept, so a single stray vertex is enough to fail.
        float footMost = 0.0f, topLeast = 1.0f;
        for (size_t i = 0; i < v.size(); ++i) {
            // Height as a share of the mesh, 0 at the foot and 1 at the top. For a mesh 0.3 high
            // the two bands are the lowest and the highest 0.015.
            const float h = (v[i].y - lo) / span;
            if (h < 0.05f) footMost = std::max(footMost, w[i].x);
            if (h > 0.95f) topLeast = std::min(topLeast, w[i].x);
        }
        EXPECT_LT(footMost, 0.35f) << "the foot moves";
        EXPECT_GT(topLeast, 0.75f) << "the top stays still";
    }
}

TEST(ItemModels, ThermometerColumnFollowsTheReading) {
    scenetest::RegisterContent();
    auto* item = game::GameData::Shared().FindItemAs<game::PlaceableItem>("thermometer");
    engine::GameObject* holder = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), nullptr);
    auto* display = holder->GetComponentInChildren<game::ThermometerColumn>();
    ASSERT_NE(display, nullptr);
    auto* thermometer = holder->GetComponentInChildren<game::ThermometerManager>();
    thermometer->SetThermometrTemperature(20);
    // The scale is read only after a frame has run, which gives the column the chance to take up
    // the new reading.
    scenetest::RunFor(scenetest::Frame);
    const float at20 = display->column->localScale().y;
    thermometer->SetThermometrTemperature(30);
    scenetest::RunFor(scenetest::Frame);
    const float at30 = display->column->localScale().y;
    // Both expected heights lie on a straight scale that is empty at 10 degrees and full at 40:
    // (20 - 10) / 30 is one third and (30 - 10) / 30 is two thirds.
    EXPECT_NEAR(at20, display->fullHeight / 3.0f, 1e-5f);
    EXPECT_NEAR(at30, display->fullHeight * 2.0f / 3.0f, 1e-5f);
}

TEST(ItemModels, ModelsAreMadeOncePerItemAndShared) {
    scenetest::RegisterContent();
    auto* item = game::GameData::Shared().FindItemAs<game::PlaceableItem>("shell_scallop");
    auto* a = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), nullptr);
    auto* b = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), nullptr);
    // Compares the mesh pointers, so two separately built meshes would fail even with equal
    // vertices.
    EXPECT_EQ(a->GetComponentInChildren<engine::MeshFilter>()->sharedMesh(), b->GetComponentInChildren<engine::MeshFilter>()->sharedMesh());
}

// Every plant of the catalogue in every fresh-water tank size, at its full model size and after growing
// to its largest level: the leaves stay under the water surface (a 35 cm eelgrass in a 34 cm tank
// used to poke out of the water).
TEST(ItemModels, PlantsNeverReachAboveTheirTanksWater) {
    scenetest::RegisterContent();
    std::vector<game::PlaceableItem*> plants;
    for (game::PlaceableItem* item : ModelledItems())
        if (game::ItemCategoryExtensions::IsPlant(item->itemCategory)) plants.push_back(item);
    ASSERT_GE(plants.size(), 4u);
    for (const game::AquariumSO* size : game::GameData::Shared().AquariumSizes()) {
        SCOPED_TRACE(size->name);
        // The tanks of earlier rounds are left standing, so each gets its own place along x: id 1
        // at 3, id 2 at 6.
        game::TankController* tank = scenetest::MakeTank(size->aquariumId, engine::Vector3(3.0f * size->aquariumId, 0, 0));
        ASSERT_NE(tank, nullptr);
        scenetest::RunFor(0.2f);
        const float water = tank->GetTopOfWaterYValue();
        std::vector<game::PlantManager*> placed;
        for (size_t i = 0; i < plants.size(); ++i) {
            // Spreads the plants over the width in equal steps from -0.4: four plants stand at
            // -0.4, -0.15, 0.1 and 0.35 of it.
            const float x = (static_cast<float>(i) / static_cast<float>(plants.size()) - 0.4f) * size->innerWidth;
            game::GrabItem* grab = scenetest::PlaceItem(tank, plants[i]->id, engine::Vector3(x, size->innerHeight * 0.3f, 0.0f));
            auto* plant = grab->GetComponent<game::PlantManager>();
            ASSERT_NE(plant, nullptr) << plants[i]->id;
            plant->EnablePlantGrow();
            placed.push_back(plant);
        }
        scenetest::RunFor(3.0f);  // sunk onto the soil
        // A second loop, so that one settling run serves all the plants of the tank.
        for (game::PlantManager* plant : placed) {
            SCOPED_TRACE(plant->gameObject()->name());
            const float top = plant->GetComponent<engine::MeshRenderer>()->bounds().max().y;
            EXPECT_LT(top, water) << "placed";
            // No level grows a plant past its model's full size, the size it is placed at.
            for (const game::LevelUpData& row : plant->plantScriptable->levelUpData) EXPECT_LE(row.perLevelSize, 1.0f);
            // No frame runs between growing and measuring, so the new size has to show in the
            // bounds at once.
            plant->GrowPlant();
            EXPECT_LT(plant->GetComponent<engine::MeshRenderer>()->bounds().max().y, water) << "grown";
        }
    }
}

}  // namespace
