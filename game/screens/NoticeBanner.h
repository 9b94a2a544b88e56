#pragma once
// The banner that shows the player's notices (a damaged save, damaged game data, a store that
// cannot be written) above everything else, the loading screen included: a panel at the top of
// the screen with the texts and an OK button that hides it until the next notice.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class NoticeBanner : public engine::Component {
public:
    static constexpr int SortingOrder = 1100;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> label;

    // Builds the banner's canvas with the component, hidden until a notice is pending; the one
    // already built when there is one.
    static NoticeBanner* Build();

    void Update() override;
    void Dismiss();
    // What the banner shows now; empty while hidden.
    const std::string& Shown() const { return shown_; }

private:
    std::string shown_;
};

}  // namespace game
