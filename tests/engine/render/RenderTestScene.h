#pragma once
// A small furnished scene for the window tests (and for anyone who wants a picture to draw over):
// a wall, a wooden bench, a glass tank with water, sand, a rock, plants, fish and bubbles, a crate
// beside the tank and a spare glass pane. Objects are named so tests can find them.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace aqtest {

struct RenderTestScene {
    engine::GameObject* camera = nullptr;
    engine::GameObject* crate = nullptr;      // opaque box on the bench, right of the tank
    engine::GameObject* sparePane = nullptr;  // a glass pane standing on the bench, left of the tank
    engine::GameObject* splash = nullptr;     // a particle burst in front of the wall, upper left
    engine::Color crateColor;
};

// Builds the scene into the active scene; the camera is tagged "MainCamera".
RenderTestScene BuildRenderTestScene();

}  // namespace aqtest
