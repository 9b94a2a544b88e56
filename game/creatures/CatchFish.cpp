/*
 * Carries one fish from a fatal condition to death and back. StartWaitAndKillInAquarium arms
 * TimeToDie, PerformUpdate runs it down and calls KillFishInAquarium, and Revive brings the fish's
 * object back to its living state. The work is done on the owner's object, so without an owner the
 * record can count down but not kill.
 */
#include "game/creatures/CatchFish.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolChild.h"
#include "game/localization/LocalizedTexts.h"
#include "game/session/HudRefresh.h"

namespace game {

namespace {

// Adds a missing body, so death and revival can set physics on a fish that had none.
engine::Rigidbody* BodyOf(engine::GameObject* go) {
    engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
    return body ? body : go->AddComponent<engine::Rigidbody>();
}

}  // namespace

void CatchFish::Initialize(SchoolChild* owner, InspectItem* inspectItem) {
    _mySchoolChild = owner;
    _myInspectItem = inspectItem;
}

void CatchFish::StartWaitAndKillInAquarium(std::string_view reasonToLocalise, int timeAfterFishDieValue) {
    SetDieReason(reasonToLocalise);
    if (IsFishDead || IsDying()) return;
    TimeToDie = static_cast<float>(timeAfterFishDieValue);
}

bool CatchFish::CountDown(float timeSpent) {
    if (!IsDying()) return false;
    // With 5 seconds left and steps of 2, TimeToDie goes 3, 1, -1 and the third call returns true.
    TimeToDie -= timeSpent;
    return TimeToDie <= 0.0f;
}

void CatchFish::PerformUpdate(float timeSpent) {
    if (!CountDown(timeSpent)) return;
    if (_mySchoolChild) SetDieReason(_mySchoolChild->GetDeathReason());
    KillFishInAquarium(DieReasonToLocalize);
}

// A stored reason key wins over reasonOfDeath, which is shown as it stands only when no key is
// set.
void CatchFish::KillFishInAquarium(const std::string& reasonOfDeath) {
    if (IsFishDead || !_mySchoolChild) return;
    SchoolChild& fish = *_mySchoolChild;
    engine::GameObject* go = fish.gameObject();

    fish.SetAnimationSpeed(0.0f);
    fish.SetFishSoundPlaying(false);

    go->SetTag("DeadFish");
    // The inspector shows the reason in the chosen language.
    if (InspectItem* inspect = _myInspectItem.get())
        inspect->SetDeadFishInfo(DieReasonToLocalize.empty() ? reasonOfDeath : LocalizedTexts::Get(DieReasonToLocalize));

    engine::Rigidbody* body = BodyOf(go);
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    // With gravity off, this one push sets the body drifting upward. The body has to be
    // non-kinematic by now, as forces do not move a kinematic one.
    body->AddForce(engine::Vector3(0.0f, 0.1f, 0.0f), engine::ForceMode::Impulse);

    if (TankController* tank = fish.MyAquarium()) tank->AddDeadFish(go);

    if (auto* box = go->GetComponent<engine::BoxCollider>()) box->SetIsTrigger(false);
    IsFishDead = true;
    HudRefresh::Request();
}

void CatchFish::Revive() {
    // The spent countdown has to go, or the next PerformUpdate would kill the fish again.
    TimeToDie = NoCountdown;
    IsFishDead = false;
    DieReasonToLocalize.clear();
    if (!_mySchoolChild) return;
    SchoolChild& fish = *_mySchoolChild;
    engine::GameObject* go = fish.gameObject();

    fish.SetAnimationSpeed(1.0f);
    fish.SetFishSoundPlaying(true);
    go->SetTag("Fish");

    engine::Rigidbody* body = BodyOf(go);
    // Once kinematic, the body is no longer moved by physics, and the gravity flag has no effect.
    body->SetIsKinematic(true);
    body->SetUseGravity(true);

    if (TankController* tank = fish.MyAquarium()) {
        tank->RemoveDeadFish(go);
    }
    if (auto* box = go->GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
    fish.UprightModel();
}

}  // namespace game
