#pragma once
// The death record of one fish: whether it is dead, why, and the countdown of a death in progress.
// A plain record owned by its SchoolChild; it acts on the owner's object when the fish dies or is
// revived.
//
// The countdown: TimeToDie holds the largest float while no death is running. A running countdown
// is never restarted or shortened from outside; once it reaches 0 the fish dies with the reason
// that holds at that moment (not necessarily the one stored when it started).
#include <cfloat>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"

namespace game {

class InspectItem;
class SchoolChild;

class CatchFish {
public:
    static constexpr float NoCountdown = FLT_MAX;

    // Fields in declaration order.
    bool IsFishDead = false;
    // Text key of the death reason ("HungerDieReason", ...), or empty.
    std::string DieReasonToLocalize;
    SchoolChild* _mySchoolChild = nullptr;  // the owner (owns this record)
    engine::Ref<game::InspectItem> _myInspectItem;
    float TimeToDie = NoCountdown;

    void Initialize(SchoolChild* owner, InspectItem* inspectItem);

    // A countdown is running (TimeToDie is not approximately the largest float).
    bool IsDying() const { return !engine::Mathf::Approximately(TimeToDie, NoCountdown); }

    // Stores the reason first (also for a dead fish); then, for a living fish without a running
    // countdown, starts one of `timeAfterFishDieValue` seconds.
    void StartWaitAndKillInAquarium(std::string_view reasonToLocalise, int timeAfterFishDieValue);
    void StopKillFishInAquarium() { TimeToDie = NoCountdown; }
    // Runs the countdown; at 0 or below the fish dies of GetDeathReason() of its owner.
    void PerformUpdate(float timeSpent);
    // The countdown alone: true when a running one is at 0 or below after `timeSpent`.
    bool CountDown(float timeSpent);

    // Death: stops animation and sound, tags "DeadFish", lets the body drift up, lists the fish in
    // its tank's dead-fish list and turns its box collider solid. Nothing for a fish already dead.
    void KillFishInAquarium(const std::string& reasonOfDeath);
    void SetDieReason(std::string_view reason) {
        if (DieReasonToLocalize != reason) DieReasonToLocalize = reason;
    }
    // Back to life; satisfaction, level and hunger stay as they were.
    void Revive();
};

}  // namespace game
