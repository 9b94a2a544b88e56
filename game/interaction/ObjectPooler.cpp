/*
 * Reuses scene objects through two maps with the same keys, one for the pooled objects and one for
 * their holders. SpawnObject first looks for an inactive object, then drops dead references and
 * instantiates under the holder. Being inactive is the only sign that an object is free, so a
 * caller must not deactivate one it still means to keep.
 */
#include "game/interaction/ObjectPooler.h"

#include "engine/core/Runtime.h"

namespace game {

engine::GameObject* ObjectPooler::SpawnObject(std::string_view templateName, const engine::Vector3& position,
                                              const engine::Quaternion& rotation) {
    auto poolIt = _poolsByTemplates.find(templateName);
    if (poolIt == _poolsByTemplates.end()) {
        poolIt = _poolsByTemplates.emplace(std::string(templateName), std::vector<engine::Ref<engine::GameObject>>{}).first;
        engine::GameObject* holder = engine::GameObject::Create(std::string(templateName) + "s [holder]", transform());
        _holdersByTemplates[std::string(templateName)] = holder->transform();
    }
    auto& pool = poolIt->second;
    for (const auto& pooled : pool) {
        // A pooled object destroyed by someone else simply drops out of the pool.
        if (!pooled || pooled->activeInHierarchy()) continue;
        // The pose is set before activation, so the object never becomes active at its old place.
        pooled->transform()->SetPositionAndRotation(position, rotation);
        pooled->SetActive(true);
        return pooled.get();
    }
    // Reached only when nothing could be reused, after the loop over the pool has ended, so
    // erasing here disturbs no iteration.
    std::erase_if(pool, [](const engine::Ref<engine::GameObject>& r) { return !r; });

    engine::Transform* holder = _holdersByTemplates[std::string(templateName)].get();
    if (!holder) {
        // The holder was destroyed with its objects; start it again.
        holder = engine::GameObject::Create(std::string(templateName) + "s [holder]", transform())->transform();
        _holdersByTemplates[std::string(templateName)] = holder;
    }
    engine::GameObject* made = engine::Runtime::Get().Instantiate(templateName, position, rotation, holder);
    // A failed instantiation is not pooled, and the caller receives null.
    if (made) pool.emplace_back(made);
    return made;
}

// Lists active and inactive objects alike, leaving out destroyed ones. An unknown template gives
// an empty list and creates no pool.
std::vector<engine::GameObject*> ObjectPooler::PooledObjects(std::string_view templateName) const {
    std::vector<engine::GameObject*> out;
    auto it = _poolsByTemplates.find(templateName);
    if (it == _poolsByTemplates.end()) return out;
    for (const auto& pooled : it->second) {
        if (pooled) out.push_back(pooled.get());
    }
    return out;
}

}  // namespace game
