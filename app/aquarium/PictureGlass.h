#pragma once
// Dirty glass for pictures (--glass): once the game scene has its objects and some frames have
// passed, every pane of the tank on the bench becomes fully dirty ("dirty"), and with "cleaning" the
// current action becomes the cleaning one too, so that a press on a pane (an input script's tap)
// starts cleaning it.
#include <string>

#include "engine/core/System.h"

namespace app {

class PictureGlass : public engine::System {
public:
    explicit PictureGlass(std::string state) : state_(std::move(state)) {}

    void EarlyUpdate() override;

private:
    std::string state_;
    int frames_ = 0;
    bool done_ = false;
};

}  // namespace app
