#pragma once
// While the day summary is shown, the back key closes it.
#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace game {

class CloseNewDayESCHOlder : public engine::Component {
public:
    engine::Action<> closeSummaryDayEvent;

    void Update() override;
};

}  // namespace game
