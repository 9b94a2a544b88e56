#pragma once
// The game's own rewarded video: a few seconds of an animated aquarium tip over the whole screen
// (the painted tank slowly drifting closer, fish swimming by, bubbles rising, the tip's text), a
// countdown to the reward, a bar of the time played and a close button. Real time, so it plays the
// same whatever the game speed.
//
// `onFinished` is called exactly once: true the moment the clip has played to its end (the reward
// is earned; "Reward earned!" then shows for a moment and the clip closes by itself), false when the
// player closes it before, or when it is destroyed before its end in any other way. The back key
// (Escape) closes it like the close button, and does nothing else while the clip is up.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class RewardedVideoClip : public engine::Component {
public:
    static constexpr int SortingOrder = 1050;
    static constexpr float DefaultLength = 6.0f;  // seconds until the reward
    static constexpr float EarnedShownFor = 1.2f;
    static constexpr int TipCount = 5;
    static constexpr const char* CanvasName = "RewardedVideo";

    // Builds the clip at the root of the scene and starts it with tip number `tip` (any number).
    static RewardedVideoClip* Play(int tip, std::function<void(bool watched)> onFinished, float length = DefaultLength);

    // The close button: before the end the video is abandoned, after it the clip just goes away.
    void Close();
    // A clip is on screen (the back key is its own then).
    static bool AnyPlaying();
    float Remaining() const;
    bool Earned() const { return earned_; }

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> countdownLabel;

    void Update() override;
    void OnDestroy() override;

private:
    struct Swimmer {
        engine::Ref<engine::RectTransform> rect;
        float y = 0, speed = 0, phase = 0, from = 0, to = 0;
    };
    void Finish(bool watched);
    void Animate();

    std::function<void(bool)> onFinished_;
    float length_ = DefaultLength;
    float played_ = 0;
    bool earned_ = false;
    bool reported_ = false;
    engine::Ref<engine::RectTransform> backdrop_;
    engine::Ref<engine::RectTransform> tipPanel_;
    engine::Ref<engine::Image> progressFill_;
    engine::Ref<engine::Image> earnedPlate_;
    Swimmer swimmers_[3];
};

}  // namespace game
