#pragma once
// One entry of the lamp's colour list: picking it gives the inspected lamp (or currentLampLight)
// this entry's colour and name and closes the list. SetColorFromCode gives a lamp the entry of a
// stored colour back, by value, with its name.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Light;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class ChangeColor : public engine::Component {
public:
    // The names of the list's entries by index.
    static constexpr std::array<const char*, 6> ColorNames{"Blue", "Green", "Yellow", "Red", "Pink", "White"};

    int numberOfColor = 0;  // this entry's index in listOfColors
    std::string itemName;   // this entry's colour name
    engine::Ref<engine::Text> activeColorText;
    engine::Ref<engine::GameObject> dropDownList;
    engine::Ref<engine::Toggle> toggle;  // told false when the list closes (may be none)
    engine::Ref<engine::Light> currentLampLight;  // none: the inspected lamp
    std::vector<engine::Color> listOfColors;

    void SetColor();
    // The entry equal to `color` (index 0 when none is), with its name, applied to `lampLight`.
    void SetColorFromCode(const engine::Color& color, engine::Light* lampLight);

    // The index of the entry equal to `color` (squared distance of the four components under
    // 1e-10), 0 when none is.
    static int ColorIndex(const std::vector<engine::Color>& list, const engine::Color& color);
    // "Blue" ... "White" for 0 to 5, empty for any other index.
    static std::string ColorName(int index);

private:
    void Apply(const std::string& name, const engine::Color& color, engine::Light* lamp);
};

}  // namespace game
