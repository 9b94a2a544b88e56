#pragma once
// The soil materials a tank floor can wear, in a fixed order (a tank's saved soil number indexes
// the editor's soil list, which is built from this one): 0 sand, 1 gravel, 2 dark gravel. Each is a
// lit material with a procedural grain texture that receives the caustic light.
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace game {

class SoilLooks {
public:
    static const std::vector<engine::MaterialPtr>& All();
    static engine::MaterialPtr Sand() { return All()[0]; }
};

}  // namespace game
