#pragma once
// Which walls of a tank carry a background. Walls are numbered first to fourth; the tank templates
// put the back wall first, then the left, the right and the front. A tank allows either one
// background at a time (currentBackground) or one per wall (canPutManyBackground: currentBackgroundArray).
// Panels are hung with SetWallBackground and peeled off through TakeOffBackground.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class BackgroundGlass;
class TankController;

class Background : public engine::Component {
public:
    static constexpr int WallCount = 4;
    // Local depth the wall's dirt layer returns to when its background comes off.
    static constexpr float BareDirtDepth = 0.001f;

    // Per wall, first to fourth: where its background hangs, its glass pane, its dirt object, and
    // whether it carries a background now.
    engine::Ref<engine::Transform> backgroundTransform, secoundBackgroundTransform, thirdBackgroundTransform,
        fourthBackgroundTransform;
    engine::Ref<BackgroundGlass> baseGlass, secondGlass, thirdGlass, fourthGlass;
    engine::Ref<engine::GameObject> firstDirt, secondDirt, thirdDirt, fourthDirt;
    bool isFirstWall = false, isSecondWall = false, isThirdWall = false, isFourthWall = false;
    float secondWallValue = 0.0f, thirdWallValue = 0.0f, fourthWallValue = 0.0f;

    bool canPutBackgroundOnEveryWall = false;
    bool canPutManyBackground = false;
    engine::Ref<TankController> setCameraToPosition;

    // One entry per wall, made when the component starts (or when a panel is hung before that).
    std::vector<engine::Ref<engine::GameObject>> currentBackgroundArray;
    std::vector<bool> enabledBackgroundsArray;
    std::vector<engine::Ref<engine::Transform>> arrayOfBackgroundsTransforms;

    engine::Ref<engine::GameObject> currentBackground;
    bool isCurrentBackgroundMoss = false;
    // The quad behind the back wall that shows the player's own picture.
    engine::Ref<engine::GameObject> pictureHolder, picture;

    void Start() override;

    TankController* GetSetCameraToPosition() const { return setCameraToPosition.get(); }
    // Backgrounds allowed on every wall: the four wall transforms and flags.
    void SetCanPutOnEveryWall();
    // One background per wall: a fresh array of four entries.
    void SetCanPutManyBackground();

    // Hangs `background` on a wall (0 first .. 3 fourth): the wall's flag and entries are set and its
    // pane is told. With one background at a time, the one already hung is destroyed first. False
    // (nothing changes) for a wall out of range or without a place for a background.
    bool SetWallBackground(int wall, engine::GameObject* background, bool isMoss = false);
    // Takes `currentBackgroundObject` off: see the source for the rule per mode.
    void TakeOffBackground(engine::GameObject* currentBackgroundObject);

    // Wall accessors by number (0 first .. 3 fourth); out of range reads as none / false.
    engine::Transform* WallTransform(int wall) const;
    BackgroundGlass* WallGlass(int wall) const;
    engine::GameObject* WallDirt(int wall) const;
    bool WallCarriesBackground(int wall) const;
    void SetWallFlag(int wall, bool carries);

private:
    void EnsureArrays();
};

}  // namespace game
