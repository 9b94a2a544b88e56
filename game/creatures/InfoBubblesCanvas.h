#pragma once
// The small world-space canvas over a fish or a plant that shows, as round icons, what is wrong with
// it, that it is ready to grow, or that it has died. Its creature refreshes it at most once a second
// (never during the offline catch-up) with PerformUpdate, which rebuilds every bubble, in priority
// order and left to right:
//
//   1. dead: Death only;
//   2. else hungry, wrong temperature or no oxygen: InvalidOxygen, InvalidTemperature, InvalidHunger
//      (those that hold, only these);
//   3. else awaiting level-up: AwaitingLevelUp only;
//   4. else InvalidFish, InvalidPlants, InvalidDecorations, those that hold.
//
// Tapping a bubble runs the click action (the creature opens the inspector on itself). Every frame
// the canvas turns to face the camera and keeps its place just above its creature. A canvas with no
// bubble is inactive until a refresh gives it one.
//
// The canvas stands at the scene root and follows its creature rather than living under it: a
// canvas under a fish would be asked every frame, by drawing, layout and hit tests, whether any of
// the fish's, spawner's and tank's objects holds a canvas. Its creature destroys it with itself.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/creatures/InfoBubbleFlags.h"
#include "game/data/InfoBubblesSystemSO.h"

namespace engine {
class Camera;
class Transform;
}

namespace game {

class InfoBubbleEntry;

class InfoBubblesCanvas : public engine::Component {
public:
    using InfoBubbleType = InfoBubblesSystemSO::InfoBubbleType;
    // The loadable template of the canvas and of one bubble.
    static constexpr const char* TemplatePath = "InfoBubblesSystem/InfoBubblesCanvas";
    static constexpr const char* EntryTemplatePath = "InfoBubblesSystem/InfoBubbleEntry";
    // One bubble, in canvas units, and the gap between two.
    static constexpr float BubbleSize = 64.0f;
    static constexpr float BubbleGap = 10.0f;

    const InfoBubblesSystemSO* infoBubblesSystemConfig = nullptr;
    std::string infoBubbleTemplate = EntryTemplatePath;
    std::vector<engine::Ref<InfoBubbleEntry>> _infoBubbles;
    engine::Ref<engine::Camera> _worldCamera;
    // A bubble's diameter in metres, and how far above the top of its creature it floats.
    float bubbleMetres = 0.03f;
    float liftMetres = 0.014f;

    const std::function<void()>& OnInfoBubbleClicked() const { return onInfoBubbleClicked_; }
    void SetOnInfoBubbleClicked(std::function<void()> action) { onInfoBubbleClicked_ = std::move(action); }

    // Takes the main camera as the canvas' world camera and stores the click action.
    void Initialize(std::function<void()> onInfoBubbleClickedAction);
    void PerformUpdate(bool isInvalidDecorations, bool isInvalidPlants, bool isInvalidFishCount, bool isInvalidHunger,
                       bool isInvalidTemperature, bool isInvalidOxygen, bool isAwaitingLevelUp, bool isDead);
    // The same from a creature's flags; `urgent` rings every bubble (less than an hour to live).
    void PerformUpdate(const InfoBubbleFlags& flags, bool urgent = false);
    // Adds one bubble of that type when asked to show it.
    void AdjustInfoBubble(bool shouldShow, InfoBubbleType type);

    // The bubbles a refresh with these flags shows, in order.
    static std::vector<InfoBubbleType> BubblesFor(const InfoBubbleFlags& flags);
    // The types now shown, in order.
    std::vector<InfoBubbleType> ShownTypes() const;
    bool IsUrgent() const { return urgent_; }

    void LateUpdate() override;

    // The creature the canvas floats over; it takes its size and its height over it.
    void Follow(engine::Transform* creature);
    engine::Transform* Creature() const { return creature_.get(); }

private:
    // Its height over the creature (at each refresh with bubbles, and when it starts following).
    void FitToCreature();
    void LayOut();

    std::function<void()> onInfoBubbleClicked_;
    bool urgent_ = false;
    float lift_ = 0.0f;  // metres from the creature's origin up to the canvas' centre
    engine::Ref<engine::Transform> creature_;
};

}  // namespace game
