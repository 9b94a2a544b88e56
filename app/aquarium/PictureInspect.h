#pragma once
// Opens the inspector for pictures of it (--inspect): once the game scene has its objects and
// some frames have passed, inspects the first fish of a species, the first placed item of a
// catalogue id, or ("dead:SPECIES") a fish of that species after killing it, or ("ready:WHAT") a
// fish or plant given what its next stage needs, so the level-up panel opens.
#include <string>

#include "engine/core/System.h"

namespace app {

class PictureInspect : public engine::System {
public:
    explicit PictureInspect(std::string what) : what_(std::move(what)) {}

    void EarlyUpdate() override;

private:
    std::string what_;
    int frames_ = 0;
    bool done_ = false;
};

}  // namespace app
