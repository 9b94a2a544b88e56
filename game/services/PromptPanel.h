#pragma once
// The look shared by the services' own small prompts (the privacy form, the rating prompt): a canvas
// over everything with the screen dimmed, a rounded panel with a bold title and a text below it, both
// term labels that follow the language.
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace game {

struct PromptPanel {
    engine::Canvas* canvas = nullptr;
    engine::Transform* panel = nullptr;  // named "Panel"; buttons go under it

    // The title sits near the panel's top, the text below it.
    static PromptPanel Build(const std::string& name, int sortingOrder, engine::Vector2 size, const char* titleKey,
                             const char* bodyKey, float bodyHeight);
};

}  // namespace game
