// The hand-held sponge: shown exactly while the sponge is the equipped item, hidden while the glass
// is being cleaned, looked at again when the cleaning ends.
#include <gtest/gtest.h>

#include "engine/core/GameEvent.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemInstance.h"
#include "game/interaction/ShowEquippedSponge.h"

namespace {

TEST(ShowEquippedSponge, FollowsTheEquippedItemAndTheCleaning) {
    // Any two catalogue items stand for the sponge and another tool.
    const auto& items = game::GameData::Shared().Items();
    ASSERT_GE(items.size(), 2u);
    game::Item& sponge = *items[0];
    game::Item& scraper = *items[1];
    game::ItemInstance equipped("CurrentlyEquippedItem");
    engine::GameEvent started("OnGlassCleaningStarted"), stopped("OnGlassCleaningStopped"), ended("OnGlassCleaningEnded");

    auto* go = engine::GameObject::Create("HandSponge");
    go->AddComponent<engine::MeshFilter>(engine::MeshGen::Box());
    auto* renderer = go->AddComponent<engine::MeshRenderer>(engine::Material::Create("Lit"));
    go->SetActive(false);
    auto* show = go->AddComponent<game::ShowEquippedSponge>();
    show->_currentlyEquippedItem = &equipped;
    show->_onGlassCleaningStarted = &started;
    show->_onGlassCleaningStopped = &stopped;
    show->_onGlassCleaningEnded = &ended;
    show->_sponge = &sponge;
    go->SetActive(true);
    EXPECT_FALSE(renderer->enabled());  // nothing equipped

    equipped.SetInstance(&sponge);
    EXPECT_TRUE(renderer->enabled());
    started.Raise();
    EXPECT_FALSE(renderer->enabled());
    ended.Raise();
    EXPECT_TRUE(renderer->enabled());
    equipped.SetInstance(&scraper);
    EXPECT_FALSE(renderer->enabled());
    stopped.Raise();
    EXPECT_FALSE(renderer->enabled());

    // Disabled, it no longer listens.
    go->SetActive(false);
    equipped.SetInstance(&sponge);
    EXPECT_FALSE(renderer->enabled());
}

}  // namespace
