#pragma once
// Process-wide flags and single instances register a reset here; tests call ResetAll between cases
// so every case starts from a clean process state.
#include <functional>

namespace engine {

class StaticsRegistry {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

// Registers a reset at static-initialisation time: `static engine::StaticReset r([]{ x = 0; });`
struct StaticReset {
    explicit StaticReset(std::function<void()> reset) { StaticsRegistry::Register(std::move(reset)); }
};

}  // namespace engine
