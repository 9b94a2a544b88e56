#pragma once
// The camera trip of glass cleaning and the tap that starts it. With the current action CleanGlass,
// a press on a pane (not over the interface, while world taps are allowed) hands the press to that
// pane (Glass::EventStart); the pane asks for the trip: the cleaning view takes over the camera where
// it is and travels to the pane's marker in about a second, then the pane becomes the focused one
// and the cleaning-started event is raised. Going back travels the view to the pose it started from
// and gives the camera back to the orbit view, which was never moved: the rig is where it was.
//
// Answers GlassCleaningHost while awake.
#include <functional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Variable.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/aquarium/GlassCleaningAssets.h"
#include "game/aquarium/GlassCleaningHost.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class Glass;
class GlassCleaningSystem;
class GlassObjectInstance;
class PlayerExactLook;

class GlassCleaningUseExample : public engine::Component, public GlassCleaningHost {
public:
    // Priority of the cleaning view over the orbit and placement views while it travels.
    static constexpr int CleaningViewPriority = 100;
    // How much of the view's height (or width) the pane's cleaning box fills.
    static constexpr float PaneFill = 0.86f;

    engine::Ref<engine::GameObject> playerSponge;  // the hand-held sponge
    std::vector<engine::Ref<game::Glass>> _glasses;
    engine::BooleanVariable* _isGlassCleaningModeActive = nullptr;
    engine::Ref<engine::Transform> firstGlassTransform;
    game::GlassObjectInstance* _currentFocusedGlass = nullptr;
    engine::GameEvent* _onGlassCleaningStarted = nullptr;
    engine::GameEvent* _onGlassCleaningStopped = nullptr;
    engine::GameEvent* _onGlassCleaningEnded = nullptr;
    engine::Ref<engine::Transform> mainCamera;  // the real camera; the main camera's when unset
    engine::Ref<game::PlayerExactLook> playerExactLook;
    engine::Action<> eventOnCameraFinishTranlation;  // StartCleaning, then DisablePlayerSponge
    engine::Vector3 cameraPosition;
    engine::Quaternion cameraRotation;
    engine::RaycastHit hit;
    static inline bool& isCleaning = GlassCleaningHost::isCleaning;
    int currentGlassNumber = 0;
    // The view that travels (a virtual camera kept off until a trip) and the sponge's window.
    engine::Ref<engine::VirtualCamera> cleaningCamera;
    engine::Ref<game::GlassCleaningSystem> glassCleaningSystem;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The tap: with CleanGlass current, a press on a pane hands it to that pane. True when a pane
    // was pressed.
    bool TryPressPane(const engine::Vector3& screenPoint);

    void InitializeGlassCleaning(int glassIndex);
    void EnablePlayerSponge() override;
    void DisablePlayerSponge();

    // GlassCleaningHost.
    bool IsShopOpen() const override;
    void SetShopUsable(bool usable) override;
    void EnableCameraMove() override;
    void StartCleaningGlass(const std::vector<engine::Ref<Glass>>& glassList, engine::Transform* firstTransform,
                            int glassNumber) override;
    void EndCleanWindow() override;
    void ReturnCamera(std::function<void()> onArrival) override;

private:
    void StartCleaning();
    void OnStarted();
    void OnEnded();
    engine::Transform* MainCameraTransform() const;
    float FieldOfViewFor(const Glass& glass) const;

    engine::Ref<engine::Transform> _returnPoint;
    GlassCleaningListeners _listeners;
};

}  // namespace game
