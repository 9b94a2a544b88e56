// Item models of the whole catalogue: holder and item object, physics parts, flags and displays.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/ThermometerManager.h"
#include "game/scenes/DeviceDisplays.h"
#include "game/scenes/ItemShapes.h"
#include "tests/game/scenes/SceneTestKit.h"

namespace {

std::vector<game::PlaceableItem*> ModelledItems() {
    std::vector<game::PlaceableItem*> out;
    for (game::Item* item : game::GameData::Shared().Items()) {
        auto* p = dynamic_cast<game::PlaceableItem*>(item);
        if (p && game::ItemModels::HasModel(*p)) out.push_back(p);
    }
    return out;
}

TEST(ItemModels, EveryShapeOfTheContentIsKnown) {
    for (game::Item* item : game::GameData::Shared().Items()) {
        auto* p = dynamic_cast<game::PlaceableItem*>(item);
        if (!p || p->modelHint.shape.empty() || p->modelHint.shape == "tank" || p->modelHint.shape == "background_panel") continue;
        EXPECT_TRUE(game::ItemShapes::IsKnownShape(p->modelHint.shape)) << p->id << ": " << p->modelHint.shape;
    }
}

TEST(ItemModels, EveryDecorationPlantAndDeviceHasAWorkingModel) {
    scenetest::RegisterContent();
    const auto items = ModelledItems();
    ASSERT_GE(items.size(), 30u);
    for (game::PlaceableItem* item : items) {
        SCOPED_TRACE(item->id);
        engine::GameObject* holder = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), nullptr);
        ASSERT_NE(holder, nullptr);
        ASSERT_GE(holder->transform()->childCount(), 1);
        engine::GameObject* object = holder->transform()->GetChild(0)->gameObject();
        auto* grab = object->GetComponent<game::GrabItem>();
        ASSERT_NE(grab, nullptr);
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
        EXPECT_TRUE(filter->sharedMesh()->IsValid(&why)) << why;
        EXPECT_TRUE(object->GetComponent<engine::MeshRenderer>()->sharedMaterial());
        // Fitted to the hint's size, centred on the item object, resting on the holder's origin.
        const engine::Vector3 size = filter->sharedMesh()->bounds().size();
        EXPECT_NEAR(size.x, item->modelHint.size.x, 1e-3f);
        EXPECT_NEAR(size.y, item->modelHint.size.y, 1e-3f);
        EXPECT_NEAR(size.z, item->modelHint.size.z, 1e-3f);
        EXPECT_NEAR(object->transform()->localPosition().y, size.y * 0.5f, 1e-5f);

        const bool device = game::ItemCategoryExtensions::IsSinglePurchaseDevice(item->itemCategory);
        EXPECT_EQ(grab->CanPlaceItemOnWall(), device);
        EXPECT_EQ(body->isKinematic(), device);
        EXPECT_EQ(grab->CanPlaceItemOnGround(), game::ItemCategoryExtensions::IsPlant(item->itemCategory));
        EXPECT_EQ(object->GetComponent<game::HeaterManager>() != nullptr, item->baseItemName == "heater");
        EXPECT_EQ(object->GetComponent<game::ThermometerManager>() != nullptr, item->baseItemName == "thermometer");
        engine::DestroyImmediate(holder);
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
    scenetest::RunFor(scenetest::Frame);
    const float at20 = display->column->localScale().y;
    thermometer->SetThermometrTemperature(30);
    scenetest::RunFor(scenetest::Frame);
    const float at30 = display->column->localScale().y;
    EXPECT_NEAR(at20, display->fullHeight / 3.0f, 1e-5f);
    EXPECT_NEAR(at30, display->fullHeight * 2.0f / 3.0f, 1e-5f);
}

TEST(ItemModels, ModelsAreMadeOncePerItemAndShared) {
    scenetest::RegisterContent();
    auto* item = game::GameData::Shared().FindItemAs<game::PlaceableItem>("shell_scallop");
    auto* a = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), nullptr);
    auto* b = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<engine::MeshFilter>()->sharedMesh(), b->GetComponentInChildren<engine::MeshFilter>()->sharedMesh());
}

}  // namespace
