// The room's soil bags and the carried bag: the empty look on the second material, who tells whom,
// and the carried bag's soil material.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/PlayerSoilInBagManager.h"
#include "game/aquarium/PlayerSoilMaterialMenager.h"
#include "game/aquarium/SoilInBagManager.h"

namespace {

using engine::GameObject;
using engine::MaterialPtr;

// One room bag and one carried bag, each with its own renderer holding cloth in slot 0 and soil in
// slot 1. The three materials are separate objects, so comparing pointers tells which look a bag
// has.
struct Bags {
    MaterialPtr cloth = engine::Material::Create("Lit", "Cloth");
    MaterialPtr full = engine::Material::Create("Lit", "FullSoil");
    MaterialPtr empty = engine::Material::Create("Lit", "EmptyBag");
    game::SoilInBagManager* roomBag = nullptr;
    game::PlayerSoilInBagManager* carried = nullptr;

    engine::MeshRenderer* Renderer(const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterials({cloth, full});
        return r;
    }
    Bags() {
        roomBag = GameObject::Create("RoomBag")->AddComponent<game::SoilInBagManager>();
        roomBag->soilBagRenderer = Renderer("RoomBagLook");
        roomBag->materialToSet = empty;
        carried = GameObject::Create("CarriedBag")->AddComponent<game::PlayerSoilInBagManager>();
        carried->soilBagRenderer = Renderer("CarriedBagLook");
        carried->materialToSet = empty;
    }
    // The checked at() throws if a bag has lost its second material, which fails the test instead
    // of reading past the end of the list.
    static MaterialPtr Second(const engine::Ref<engine::MeshRenderer>& r) { return r->sharedMaterials().at(1); }
};

TEST(SoilBags, EmptyingARoomBagShowsTheEmptyLookAndTellsTheCarriedBagButLoadingDoesNot) {
    struct Case {
        const char* what;
        bool fromLoad;
    };
    for (const Case c : {Case{"emptied", false}, Case{"loaded empty", true}}) {
        SCOPED_TRACE(c.what);
        // The carried bag is reached through a static pointer that keeps the first one created.
        // The second case needs a fresh runtime, or its room bag would tell the bag of the first
        // case.
        engine::Runtime::Get().Reset();
        Bags b;
        ASSERT_EQ(game::PlayerSoilInBagManager::playerSoilInBagManager.get(), b.carried) << "the first carried bag is the one told";
        c.fromLoad ? b.roomBag->HideSoilInBagFromLoad() : b.roomBag->HideSoilInBag();
        EXPECT_TRUE(b.roomBag->isSoilEmpty);
        EXPECT_EQ(Bags::Second(b.roomBag->soilBagRenderer), b.empty);
        EXPECT_EQ(b.roomBag->soilBagRenderer->sharedMaterials().at(0), b.cloth) << "only the soil material changes";
        // Emptying by hand passes the state, the source bag and the look on to the carried bag.
        // Emptying from a load changes the room bag alone, so the carried bag stays full and has
        // no source.
        EXPECT_EQ(b.carried->isCurrentSoilEmpty, !c.fromLoad);
        EXPECT_EQ(b.carried->currentSoilInBag.get(), c.fromLoad ? nullptr : b.roomBag);
        EXPECT_EQ(Bags::Second(b.carried->soilBagRenderer), c.fromLoad ? b.full : b.empty);
    }
}

TEST(SoilBags, DroppingAnEmptyCarriedBagEmptiesTheBagItCameFrom) {
    Bags b;
    b.roomBag->SetCurrentPlayerBucketValue();  // full: the carried bag mirrors it
    EXPECT_EQ(b.carried->currentSoilInBag.get(), b.roomBag);
    // Dropping writes the carried bag's state back to its source only when the carried bag is
    // empty, so at this point the room bag must stay full.
    b.carried->SetBucketValueWhenDrop();
    EXPECT_FALSE(b.roomBag->isSoilEmpty) << "a full carried bag changes nothing";

    // A null source does not clear the remembered one. If it did, the drop below would have no
    // room bag to mark as empty.
    b.carried->SetCurrentSoilValue(true, nullptr);  // poured out; the bag it came from is kept
    EXPECT_EQ(b.carried->currentSoilInBag.get(), b.roomBag);
    EXPECT_EQ(Bags::Second(b.carried->soilBagRenderer), b.empty);
    b.carried->SetBucketValueWhenDrop();
    EXPECT_TRUE(b.roomBag->isSoilEmpty);
    EXPECT_EQ(Bags::Second(b.roomBag->soilBagRenderer), b.empty);
}

TEST(SoilBags, TheCarriedSoilMaterialIsTheSecondOneAndNoneWithoutMaterials) {
    Bags b;
    auto* soil = GameObject::Create("Soil")->AddComponent<game::PlayerSoilMaterialMenager>();
    auto* bare = GameObject::Create("BareLook")->AddComponent<engine::MeshRenderer>();
    soil->soilRenderer = bare;
    EXPECT_EQ(soil->GetCurrentPlayerSoilMaterial(), nullptr);
    // Capturing starts after the getter has run, so the one warning counted belongs to the attempt
    // to set a material on the bare renderer.
    engine::LogCapture log;
    soil->SetNewSoilMaterial(b.full);
    EXPECT_TRUE(bare->sharedMaterials().empty()) << "a renderer without a soil material is left alone";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // The same component now looks at a renderer with two materials, so the new one goes into the
    // second slot and the list keeps its length of two.
    soil->soilRenderer = b.carried->soilBagRenderer;
    MaterialPtr gravel = engine::Material::Create("Lit", "Gravel");
    soil->SetNewSoilMaterial(gravel);
    EXPECT_EQ(soil->GetCurrentPlayerSoilMaterial(), gravel);
    EXPECT_EQ(soil->soilMaterial.size(), 2u);
}

}  // namespace
