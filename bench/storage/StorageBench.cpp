// Speed of the save path: one tank-sized record to JSON and back, and one committed preference write.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"

namespace {

using namespace engine;

// Roughly the shape of one full tank: a few hundred floats in vectors, quaternions and lists.
struct TankLike {
    // The quote characters are part of the value, so JSON text has to escape them.
    std::string saveTime = "\"2025-03-07T09:05:03.042Z\"";
    int aquariumTypeNumber = 3;
    Vector3 aquariumPosition{1.5f, 0.25f, -3.0f};
    Quaternion aquariumRotation{0, 0.38268343f, 0, 0.9238795f};
    std::vector<int> decorationIDList;
    std::vector<Vector3> decorationPositionList;
    std::vector<Quaternion> decorationRotationList;
    std::vector<float> objectTempItemCostList;
    std::vector<float> fishHunger;
    std::vector<std::string> fishSatisfactionData;
    std::vector<bool> isFishDeadList;
    // Fields go to the visitor by non-const reference, so this one list can serve a visitor that
    // reads them and one that fills them. A field missing here is skipped by both.
    template <class V>
    void Visit(V& v) {
        v("saveTime", saveTime);
        v("aquariumTypeNumber", aquariumTypeNumber);
        v("aquariumPosition", aquariumPosition);
        v("aquariumRotation", aquariumRotation);
        v("decorationIDList", decorationIDList);
        v("decorationPositionList", decorationPositionList);
        v("decorationRotationList", decorationRotationList);
        v("objectTempItemCostList", objectTempItemCostList);
        v("fishHunger", fishHunger);
        v("fishSatisfactionData", fishSatisfactionData);
        v("isFishDeadList", isFishDeadList);
    }
};

// Values depend only on the loop index, so each run measures the same record. The 40 decorations
// give 40 × (3 + 4 + 1) = 320 floats and the 30 fish add 30.
TankLike MakeTank() {
    TankLike t;
    for (int i = 0; i < 40; ++i) {
        const float f = static_cast<float>(i);
        t.decorationIDList.push_back(i * 3);
        t.decorationPositionList.push_back({f * 0.1f, f * 0.37f, -f / 7.0f});
        // The + 1 keeps the divisor above zero at i = 0. These are not unit quaternions: x reaches
        // 3.9 at i = 39.
        t.decorationRotationList.push_back({0.1f * f, 0.2f, 0.3f / (f + 1), 0.9f});
        t.objectTempItemCostList.push_back(12.5f * f + 0.3f);
    }
    for (int i = 0; i < 30; ++i) {
        t.fishHunger.push_back(100.0f / (static_cast<float>(i) + 3.0f));
        // JSON held inside a string, so its quotes need escaping as well.
        t.fishSatisfactionData.push_back(R"({"CurrentLevel":2,"TotalSatisfaction":150.0,"NextSatisfactionIncreaseTime":0.25})");
        t.isFishDeadList.push_back(i % 7 == 0);
    }
    return t;
}

void BM_RecordToJson(benchmark::State& state) {
    // Built before the loop, so only the conversion is timed.
    const TankLike tank = MakeTank();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = ToJson(tank);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    // The tank never changes, so the size from the last pass stands for each pass.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RecordToJson);

void BM_RecordFromJson(benchmark::State& state) {
    const std::string text = ToJson(MakeTank());
    for (auto _ : state) {
        // A new record per pass means no list starts with leftover elements or capacity; building
        // and destroying it is part of the measured time.
        TankLike back;
        benchmark::DoNotOptimize(FromJson(text, back));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RecordFromJson);

void BM_CommittedSetInt(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("aq-bench-prefs-" + std::to_string(::getpid()));
    // Process ids get reused, so a directory left by an earlier run may have this name.
    std::filesystem::remove_all(dir);
    {
        // The inner block destroys the store before its directory is removed.
        auto store = PrefStore::OpenInDataDir(dir);
        int i = 0;
        // Counting up makes each write differ from the one before.
        for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("Money", ++i));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommittedSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
