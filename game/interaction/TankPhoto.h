#pragma once
// The camera tool: a picture of the tank as the player sees it (the 3D view without the interface),
// written as a PNG into the player's pictures folder ("Aquarium 2026-06-01 08-00-00.png", UTC, with
// " (2)", " (3)" ... when the name is taken). A second camera copies the main camera's pose and
// draws into a texture of the screen's size for one frame. The player is told where the picture
// went, or why there is none (nothing is drawn in a headless run, no pictures folder, a folder that
// cannot be written).
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

namespace game {

class TankPhoto : public engine::Component {
public:
    // The picture's path, or empty on failure.
    using Done = std::function<void(const std::string&)>;

    // Refused (false) while a picture is being taken. `folder` overrides the pictures folder.
    bool TakePhoto(Done done = nullptr, std::string folder = "");
    bool IsTaking() const { return _taking; }

    // A free file name in `folder` for a picture taken at `now`.
    static std::filesystem::path FreePictureName(const std::filesystem::path& folder, engine::DateTime now);

private:
    engine::Routine Shoot(std::string folder, Done done);
    void Fail(const std::string& reason, const Done& done);
    bool _taking = false;
};

}  // namespace game
