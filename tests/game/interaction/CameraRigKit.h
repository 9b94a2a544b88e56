#pragma once
// A small camera rig for the camera and touch tests: the real camera (tagged "MainCamera") with its
// brain and tap caster, and the orbiting virtual camera with its PlayerMove, looking at a target at
// the origin from 1.3 units away, 0.5 up.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"

namespace camtest {

using engine::Vector3;

constexpr float Frame = 1.0f / 60.0f;

struct Rig {
    engine::ScriptedInput* script = nullptr;
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    game::PlayerExactLook* look = nullptr;
    engine::VirtualCamera* orbit = nullptr;
    game::PlayerMove* move = nullptr;
    engine::Transform* target = nullptr;
    engine::HeadlessRunner runner{Frame};

    // Input frames count from the first tick after the rig is made.
    Rig() {
        script = &engine::InputSystem::UseScript();
        target = engine::GameObject::Create("Target")->transform();
        const Vector3 eye{0, 0.5f, -1.2f};
        const auto facing = engine::Quaternion::LookRotation(target->position() - eye);

        engine::GameObject* main = engine::GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->transform()->SetPositionAndRotation(eye, facing);
        camera = main->AddComponent<engine::Camera>();
        brain = main->AddComponent<engine::CameraBrain>();
        look = main->AddComponent<game::PlayerExactLook>();

        engine::GameObject* vcam = engine::GameObject::Create("OrbitCamera");
        vcam->transform()->SetPositionAndRotation(eye, facing);
        orbit = vcam->AddComponent<engine::VirtualCamera>();
        orbit->SetLookAt(target);
        move = vcam->AddComponent<game::PlayerMove>();
        move->brain = brain;
        move->myVirtualCamera = orbit;
    }

    void Run(int frames) { runner.RunFrames(frames); }
    engine::Transform* cam() const { return orbit->transform(); }
    // Degrees the camera looks below the horizon.
    float DownPitch() const { return std::asin(-cam()->forward().y) * engine::Mathf::Rad2Deg; }
    // Heading of the camera around the target, degrees.
    float Heading() const {
        const Vector3 o = cam()->position() - target->position();
        return std::atan2(o.x, o.z) * engine::Mathf::Rad2Deg;
    }
    float Distance() const { return Vector3::Distance(cam()->position(), target->position()); }
};

}  // namespace camtest
