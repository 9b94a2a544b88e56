/*
 * Replaces the main camera's pose just before drawing, either with a fixed eye and target or with
 * a view worked out afresh each frame from the first matching fish. The species string picks the
 * mode: the two-point constructor leaves it empty, so PreRender skips the search and goes straight
 * to the placement at its end.
 */
#include "app/aquarium/PictureView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/creatures/SchoolChild.h"
#include "game/data/FishScriptable.h"

namespace app {

PictureView::PictureView(const engine::Vector3& from, const engine::Vector3& at) : from_(from), at_(at) {}

PictureView::PictureView(std::string species) : species_(std::move(species)) {}

void PictureView::PreRender() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vector3 from = from_, at = at_;
    if (!species_.empty()) {
        const game::SchoolChild* found = nullptr;
        for (const game::SchoolChild* fish : engine::FindObjectsOfType<game::SchoolChild>())
            if (fish->fishSetup && fish->fishSetup->name == species_) {
                found = fish;
                break;
            }
        if (!found) {
            if (!warned_) engine::Log::Warning("No fish of species '" + species_ + "' to look at");
            warned_ = true;
            return;
        }
        // From the flank nearer the front glass, a little above, far enough that the whole fish and
        // some water around it fill the middle of the picture.
        const float length = found->fishSetup->look.bodyLength;
        const engine::Transform* t = found->transform();
        engine::Vector3 side = t->right();
        // Flipped when it points to positive z, so the eye stays on the same side of the tank
        // whichever way the fish swims.
        if (side.z > 0) side = side * -1.0f;
        // A body length of 0.1 gives a distance of 0.32; below 0.025 the floor of 0.08 takes over.
        const float distance = std::max(length * 3.2f, 0.08f);
        at = t->position();
        from = at + side * distance + engine::Vector3(0, distance * 0.15f, 0);
        camera->SetFieldOfView(40.0f);
    }
    const engine::Vector3 look = at - from;
    // With the eye on the target there is no direction to turn to, so the camera keeps its pose.
    if (look.sqrMagnitude() < 1e-8f) return;
    camera->transform()->SetPositionAndRotation(from, engine::Quaternion::LookRotation(look));
}

}  // namespace app
