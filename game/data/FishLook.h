#pragma once
// How the procedural fish mesh draws a species: body proportions, two-tone colours and fins.
#include <string>

#include "engine/math/Color.h"

namespace game {

struct FishLook {
    // Nose-to-tail length in world units at perLevelSize 1.
    float bodyLength = 0.06f;
    // Body length divided by body height: 1.2 is a disc (discus), 4 a slim torpedo.
    float bodyRatio = 2.5f;
    engine::Color bodyColor{0.8f, 0.8f, 0.8f, 1.0f};
    engine::Color finColor{0.9f, 0.9f, 0.9f, 1.0f};
    // "round", "forked", "fan", "veil", "pointed", "sail".
    std::string finStyle = "round";
    // Optional body marking: "none", "stripe" (one lengthwise line), "bands" (vertical bars).
    std::string pattern = "none";
    engine::Color patternColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace game
