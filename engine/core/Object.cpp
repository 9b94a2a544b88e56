/*
 * Gives each Object the next instance id and its own lifetime token, and keeps the reset callbacks
 * that ResetAll runs in registration order.
 */
#include "engine/core/Object.h"

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Statics.h"

namespace engine {
namespace {
int g_nextId = 1;
std::vector<std::function<void()>>& Resets() {
    // Function-local, so static initialisers elsewhere can register at any time.
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

Object::Object() : token_(std::make_shared<char>(0)), id_(g_nextId++) {}
Object::~Object() = default;

void StaticsRegistry::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
void StaticsRegistry::ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace engine
