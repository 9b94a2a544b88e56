#pragma once
// Named animation parameters (integers, floats, bools, triggers) on an object, with optional rules
// that play a clip of the object's Animation when an integer parameter takes a value, so a template
// can switch poses by number ("state" 2 -> clip "Open").
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name) { bools_["trigger:" + std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { bools_.erase("trigger:" + std::string(name)); }
    // True once per SetTrigger: reading consumes it.
    bool ConsumeTrigger(std::string_view name);

    // When integer `param` becomes `value`, play `clip` on the Animation of this object.
    void MapIntegerToClip(std::string param, int value, std::string clip);

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

private:
    struct Rule {
        std::string param;
        int value;
        std::string clip;
    };
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::vector<Rule> rules_;
    float speed_ = 1.0f;
};

}  // namespace engine
