// A real tank from its template, stocked with ten fish of three species and furnished with
// decorations, a filter and a heater, run headless for ten simulated minutes: the fish stay in the
// water, keep reaching their waypoints, use the whole height of the water and the scene does not grow.
#include <chrono>
#include <cstdio>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/FishSwimSettings.h"
#include "game/creatures/FishTemplates.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/AquariumSO.h"
#include "game/data/GameData.h"
#include "game/scenes/ItemModels.h"
#include "game/scenes/TankTemplates.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float Frame = 1.0f / 60.0f;

TankController* MakeTank(int aquariumId) {
    auto& data = GameData::Shared();
    TankTemplates::RegisterAll(data);
    ItemModels::RegisterAll(data);
    FishTemplates::RegisterAll(data);
    const AquariumSO* size = data.FindAquariumSO(aquariumId);
    engine::GameObject* go = engine::Runtime::Get().Instantiate(TankTemplates::TemplateName(*size), Vector3(0, 0, 0),
                                                                engine::Quaternion::identity());
    return go ? go->GetComponent<TankController>() : nullptr;
}

// A catalogue item's model put into the tank and registered, as placement confirmation does.
void Place(TankController* tank, const std::string& itemId, const Vector3& localPosition) {
    auto* item = GameData::Shared().FindItemAs<PlaceableItem>(itemId);
    ASSERT_NE(item, nullptr) << itemId;
    engine::GameObject* holder = engine::Runtime::Get().Instantiate(ItemModels::TemplateNameFor(*item), tank->transform());
    holder->transform()->SetLocalPosition(localPosition);
    auto* grab = holder->GetComponentInChildren<GrabItem>();
    grab->SetIsPlaced();
    tank->IsAquariumEmpty()->AddItemInAquarium(grab);
}

int Species(const char* itemId) {
    auto& data = GameData::Shared();
    return data.FindFishByItem(data.FindItem(itemId))->idNumber;
}

struct Watch {
    float lastStuck = 0.0f;
    int arrivals = 0;  // the arrival radius resets exactly when the fish reaches its waypoint
    int framesOutside = 0;
};

// Where in the swim box's height the school spends its time: bottom quarter, middle half, top quarter.
struct ColumnUse {
    long bottom = 0, middle = 0, top = 0;
    void Add(float heightInBox) {
        if (heightInBox < 0.25f) {
            ++bottom;
        } else if (heightInBox > 0.75f) {
            ++top;
        } else {
            ++middle;
        }
    }
    double Share(long n) const { return static_cast<double>(n) / static_cast<double>(bottom + middle + top); }
};

TEST(TankScene, TenFishOfThreeSpeciesSwimTenMinutesInsideTheWaterOverItsWholeHeightAndNeverGetStuck) {
    engine::Random::InitState(20261);
    TankController* tank = MakeTank(2);
    ASSERT_NE(tank, nullptr);
    tank->SetCurrentTemperature(23.0f);
    const float w = tank->AquariumSO()->innerWidth, d = tank->AquariumSO()->innerDepth;
    Place(tank, "stone_big_red", Vector3(-0.25f * w, 0.05f, 0.14f * d));
    Place(tank, "wood_tree_root", Vector3(0.22f * w, 0.05f, 0.06f * d));
    Place(tank, "stone_medium_conical", Vector3(0.06f * w, 0.05f, -0.23f * d));
    // The heater stands switched off, which holds the water at 23 degrees.
    Place(tank, "filter_sponge", tank->transform()->Find("FilterHolder")->localPosition());
    Place(tank, "heater", tank->transform()->Find("HeaterHolder")->localPosition());

    SchoolController* school = tank->GetSchoolController();
    // The tank's swim settings as the fish need them (a template built before it adopted them gets
    // them here).
    if (!tank->GetTopOfWater()->Find("FishCeiling")) {
        FishSwimSettings::Apply(*school, w, d, school->_spawnSphereDimensions.y);
        FishSwimSettings::AddSurfaceCeiling(tank->GetTopOfWater(), w, d);
    }
    engine::HeadlessRunner runner(Frame);
    runner.RunFrames(2);
    ASSERT_TRUE(tank->IsAquariumEmpty()->CheckAnyFilterWorkInAquarium());

    for (auto [species, count] : {std::pair{Species("fish_goldfish"), 3}, std::pair{Species("fish_guppy"), 4},
                                  std::pair{Species("fish_neon_tetra"), 3}}) {
        for (int i = 0; i < count; ++i) {
            school->addFishID = species;
            school->_childAmount = school->FishCount() + 1;
            runner.RunFrames(1);
        }
    }
    std::vector<SchoolChild*> fish = school->Fish();
    ASSERT_EQ(fish.size(), 10u);
    for (SchoolChild* f : fish) f->SetHungerLvl(f->MaxFishHungerLvl());

    const engine::Transform* waterVolume = tank->transform()->Find("InsideAquarium");
    ASSERT_NE(waterVolume, nullptr);
    const engine::Bounds water = waterVolume->gameObject()->GetComponent<engine::BoxCollider>()->bounds();

    std::map<SchoolChild*, Watch> watch;
    ColumnUse column;
    const float boxBottom = school->transform()->position().y - school->_spawnSphereDimensions.y * 0.5f;
    const float boxHeight = school->_spawnSphereDimensions.y;
    const size_t objectsAtStart = engine::Runtime::Get().objects().size();
    const int collidersAtStart = engine::PhysicsWorld::Get().colliderCount();
    const int framesPerMinute = static_cast<int>(60.0f / Frame + 0.5f);
    std::vector<double> minuteMs;
    for (int minute = 0; minute < 10; ++minute) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < framesPerMinute; ++i) {
            runner.RunFrames(1);
            for (SchoolChild* f : fish) {
                Watch& w8 = watch[f];
                if (f->Swimmer()._stuckCounter < w8.lastStuck) ++w8.arrivals;
                w8.lastStuck = f->Swimmer()._stuckCounter;
                if (!water.Contains(f->transform()->position())) ++w8.framesOutside;
                column.Add((f->transform()->position().y - boxBottom) / boxHeight);
            }
        }
        minuteMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }

    for (SchoolChild* f : fish) {
        const Watch& w8 = watch[f];
        EXPECT_EQ(w8.framesOutside, 0) << f->gameObject()->name() << " left the water";
        EXPECT_GE(w8.arrivals, 20) << f->gameObject()->name() << " reached too few waypoints";
        EXPECT_FALSE(f->CatchFish().IsFishDead) << f->gameObject()->name();
    }
    // The school uses the whole height of the water: evenly drawn waypoint heights kept it in the
    // middle half about 70% of the time, the top and bottom quarters 14-16% each.
    EXPECT_GE(column.Share(column.bottom), 0.18) << "too little time near the soil";
    EXPECT_GE(column.Share(column.top), 0.18) << "too little time near the surface";
    // Nothing piles up frame after frame: the same objects and colliders as at the start, so the
    // frame cost stays where it started (printed below; the benchmark measures it).
    EXPECT_EQ(engine::Runtime::Get().objects().size(), objectsAtStart);
    EXPECT_EQ(engine::PhysicsWorld::Get().colliderCount(), collidersAtStart);
    std::printf("[ scene    ] ms per simulated minute:");
    for (double ms : minuteMs) std::printf(" %.0f", ms);
    std::printf("\n[ scene    ] waypoints reached:");
    for (SchoolChild* f : fish) std::printf(" %d", watch[f].arrivals);
    std::printf("\n[ scene    ] time in the bottom quarter %.2f, middle half %.2f, top quarter %.2f\n",
                column.Share(column.bottom), column.Share(column.middle), column.Share(column.top));
}

}  // namespace
}  // namespace game
