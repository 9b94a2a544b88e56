#pragma once
// One glass side pane of a tank, listed by its tank controller, with its layer of dirt: a private
// copy of the pane's dirt texture whose alpha says how dirty each spot is. The base texture's alpha
// is the most dirt a spot can reach.
//
// The pane's local space: x along its width, y up, z (forward) into the tank; the cleaning camera
// looks along +z from outside. The dirt layer is its first child, a quad whose texture u runs along
// +x and v along +y, with a mesh collider on the GlassDirt layer (at rest a convex trigger that
// answers taps; non-convex while cleaned, so a ray reports its texture coordinate).
//
// Dirt grows while _getDirtyOverTime: every 1 / _gettingDirtyRate seconds of frame time (100 s at the
// default rate) each pixel below its base alpha gains one step. A pane starts clean (alpha 0) unless
// _startDirty. Nothing of it is saved.
//
// Cleaning: with the current action CleanGlass, a press on a dirty pane starts the camera trip
// (EventStart); the scrubbing itself runs in GlassCleaningSystem; once 97 % of the pixels are under
// alpha 21 the pane is clean, the dirt layer hides, and the camera travels back.
//
// The pane's own solid collider (it keeps the tank's contents in) stays on throughout; the dirt
// layer's collider is what the cleaning rays see.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/aquarium/BackgroundGlass.h"
#include "game/aquarium/GlassCleaningAssets.h"

namespace engine {
class Collider;
class Material;
class MeshCollider;
class MeshRenderer;
class Texture2D;
}  // namespace engine

namespace game {

class TankController;

class Glass : public BackgroundGlass {
public:
    // A pixel under this alpha counts as clean; the pane is clean when this share of pixels is.
    static constexpr uint8_t CleanAlphaBelow = 21;
    static constexpr float CleanShare = 0.97f;

    // Fields in declaration order (set by the tank template unless noted).
    engine::GameEvent* _onGlassCleaningStarted = nullptr;
    engine::GameEvent* _onGlassCleaningStopped = nullptr;
    engine::GameEvent* _onGlassCleaningEnded = nullptr;
    engine::Ref<engine::Transform> _cameraTransformMarker;
    std::shared_ptr<engine::Texture2D> _baseDirtnessTexture;
    std::string _baseColorMapMaterialProperty = "_BaseColorMap";
    bool _showBounds = false;
    engine::Vector2 _boundsSize{1, 1};  // the cleaning area, centred on the pane, local units
    engine::Ref<engine::MeshRenderer> _dirtnessRenderer;
    bool _getDirtyOverTime = false;
    bool _startDirty = false;
    float _gettingDirtyRate = 0.01f;
    engine::Ref<engine::Transform> firstGlassTransform;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> backgroundWithMoss;
    engine::Ref<engine::GameObject> oppositeDirt;
    engine::Ref<engine::MeshCollider> dirtMeshCollider;
    std::shared_ptr<engine::Material> dirtyMaterial;
    bool needWorkTableToClean = false;
    bool isShortWall = false;
    float dirtZBasePosition = 0.0f;   // taken when the pane starts
    float dirtCleanPosition = 0.001f;
    bool isOppositeDirtActive = false;
    int currentGlassNumber = 0;
    bool canClean = false;
    bool isfocusingThisGlass = false;
    engine::Ref<game::TankController> setCameraToPosition;
    float _time = 0.0f;
    // A collider of the pane's own that answers taps while it is clean (none in our tanks: the solid
    // pane collider stays on).
    engine::Ref<engine::Collider> glassMeshCollider;
    engine::Ref<engine::Collider> _glassCollider;
    engine::Ref<engine::Collider> _dirtnessCollider;  // the dirt layer's (the first child's)
    std::shared_ptr<engine::Material> _material;
    std::shared_ptr<engine::Texture2D> _texture;  // this pane's private copy; its pixels are _colors
    std::vector<engine::Color32> _baseColors;
    bool goToNextGlassOnce = true;
    engine::Action<> afterCameraBackEvent;  // filled when the pane is created
    bool isGlassClean = false;
    bool canHideBackgroundWhenStartClean = false;
    bool canHideThisMossBackgroundWhenClean = false;
    bool isBackgroundOnThisGlass = false;
    bool canEnterCleanGlass = true;
    // No pane is on its way back from cleaning. True at program start.
    inline static bool canCleanAnyGlass = true;

    Glass();
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Transform* CameraTransformMarker() const { return _cameraTransformMarker.get(); }

    // Receiver of the tap message "EventStart": starts cleaning this pane when everything allows it
    // (see the header comment); otherwise nothing.
    void EventStart();
    void ShowUIMethods();

    // Erases a box of dirt around the hit's texture coordinate (box in texture pixels, right and
    // forward the sponge's on-screen axes); uploads the texture.
    void CleanTexture(const engine::RaycastHit& hit, engine::Vector2 boxSize, engine::Vector2 right,
                      engine::Vector2 foward);
    // Erases all dirt.
    void CleanTexture();
    // Clean when at least 97 % of the pixels are under alpha 21; the first time it finds the pane
    // clean while cleaning it leaves the pane (GoToNextGlass(true)).
    bool CheckIfGlassIsClean();
    // Only the count of the clean test, without leaving the pane.
    bool IsDirtUnderCleanShare() const;
    // Leaves the pane: finished (clean) or aborted (stays dirty); the camera travels back.
    void GoToNextGlass(bool finishCleanGlass);
    void SetGlassIsClean();
    bool CheckIsGlassClean() const { return isGlassClean; }
    bool CheckIsShortWall() const { return isShortWall; }
    // The point moved onto the pane's plane and into its cleaning box.
    engine::Vector3 ClampPointToBounds(const engine::Vector3& point) const;

    // One growth step now: every pixel under its base alpha (and not yet 255) gains 1.
    void GrowDirtOneStep();

    // Background bookkeeping, told by the tank's Background: which panel hangs on this pane.
    void SetThisGlass(engine::GameObject* currentBackground) override;
    void SetThisGlassBackgroundWithMoss(engine::GameObject* currentBackground) override;
    void SetBackgroundToThisGlass() override;
    // The panel was peeled off: the dirt collider goes back in front of the bare glass.
    void TakeOffBackgroundOfThisGlass() override;

    // Dirty again: the dirt layer shown with the base look and a fresh copy of the base texture.
    void LoadEnableDirt();
    void SetDirtnessTransparency(float value);
    float GetDirtnessTransparency() const;

    // This pane's dirt texture (made from the base on first use); none without a base texture.
    engine::Texture2D* DirtTexture() { return EnsureTexture(); }

private:
    void SetValuesWhenBack();
    void TurnOnBackground();
    void TurnOnMossBackground();
    void TurnOnDirt();
    void OnCleaningStarted();
    void OnCleaningStoppedOrEnded();
    void MakePrivateTexture();
    engine::Texture2D* EnsureTexture();
    static std::shared_ptr<engine::Texture2D> ClearTexture();
    void SetDirtLayerDepth(float z);
    void SetDirtColliderDepth(float z);
    engine::Routine MarkCleanNextFrame();
    engine::Routine AllowCleaningNextFrame();

    bool _backgroundHidden = false;
    bool _mossHidden = false;
    GlassCleaningListeners _listeners;
};

}  // namespace game
