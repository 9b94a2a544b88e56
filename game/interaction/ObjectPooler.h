#pragma once
// A pool of scene objects keyed by model template. SpawnObject hands out an inactive pooled object
// of that template when there is one, else makes a new one; a caller gives an object back by
// deactivating it. Pooled objects live under one holder per template below the pooler's object.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

class ObjectPooler : public engine::Singleton<ObjectPooler> {
public:
    // An active object made from the template (a registered template name) at that pose.
    engine::GameObject* SpawnObject(std::string_view templateName, const engine::Vector3& position,
                                    const engine::Quaternion& rotation);

    // Pooled objects of a template, for inspection.
    std::vector<engine::GameObject*> PooledObjects(std::string_view templateName) const;

private:
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> _poolsByTemplates;
    std::map<std::string, engine::Ref<engine::Transform>, std::less<>> _holdersByTemplates;
};

}  // namespace game
