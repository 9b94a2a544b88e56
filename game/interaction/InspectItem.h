#pragma once
// The inspection component of a placed object or fish. The placed-item and tank code only need to
// find it; the inspection work fills it in.
#include "engine/core/Component.h"

namespace game {

class InspectItem : public engine::Component {};

}  // namespace game
