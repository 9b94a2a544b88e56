#pragma once
// A data-asset variable holding one value. Assigning stores the value and then invokes
// OnValueChanged, also when the value did not change.
#include <string>

#include "engine/core/Action.h"

namespace engine {

template <typename T>
class Variable {
public:
    Variable() = default;
    explicit Variable(std::string name, T initial = T{}) : name_(std::move(name)), value_(std::move(initial)) {}

    const std::string& name() const { return name_; }
    const T& Value() const { return value_; }
    void SetValue(T v) {
        value_ = std::move(v);
        OnValueChanged.Invoke();
    }
    // Sets without notifying (used when restoring defaults between tests).
    void SetSilently(T v) { value_ = std::move(v); }

    Action<> OnValueChanged;

private:
    std::string name_;
    T value_{};
};

using BooleanVariable = Variable<bool>;
using StringVariable = Variable<std::string>;
using FloatVariable = Variable<float>;
using IntVariable = Variable<int>;

}  // namespace engine
