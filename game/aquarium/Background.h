#pragma once
// Which walls of a tank carry a background. Walls are numbered first to fourth; the tank templates
// put the back wall first, then the left, the right and the front. A tank allows either one
// background at a time (currentBackground) or one per wall (canPutManyBackground: currentBackgroundArray).
// Panels are hung with SetWallBackground and peeled off through TakeOffBackground.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class BackgroundGlass;
class PlaceableItem;
class TankController;

class Background : public engine::Component {
public:
    static constexpr int WallCount = 4;
    // Local depth the wall's dirt layer returns to when its background comes off.
    static constexpr float BareDirtDepth = 0.001f;

    // The catalogue item a wall's panel came from (its save identifier, -1 for none or unknown)
    // and what peeling it pays: what a save keeps of the wall.
    struct HungItem {
        int32_t itemID = -1;
        float value = 0.0f;
    };
    // How a catalogue item goes up on a wall worth `value`: the shop's hanging code sets it, so a
    // load hangs a saved panel exactly as a purchase does. False when nothing was hung.
    using HangItemOnWall = bool (*)(Background& tank, int wall, const PlaceableItem& item, float value);
    static inline HangItemOnWall hangItemOnWall = nullptr;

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

    // Notes which item now hangs on `wall` (after SetWallBackground) and its value.
    void NoteHungItem(int wall, int32_t itemID, float value);
    // What hangs on `wall`; none for a bare wall or one out of range.
    HungItem HungItemOn(int wall) const;

private:
    void EnsureArrays();
    std::array<HungItem, WallCount> hungItems_{};
};

}  // namespace game
