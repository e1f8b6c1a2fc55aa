/*
 * Runs once per object: after a short real-time wait it asks for the current day, looks up that
 * day's holder and gives it this object's transform. With no day or no entry it ends quietly; only
 * an entry whose holder can't take the object is logged.
 */
#include "game/interaction/PositionSetter.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"
#include "game/interaction/InteractionContracts.h"

namespace game {

namespace {
// Lets the day start and the holders settle before one of them takes the object.
constexpr float kPlaceDelay = 0.1f;
}  // namespace

void PositionSetter::Start() {
    StartRoutine(PlaceLater());
}

eng::Routine PositionSetter::PlaceLater() {
    co_await eng::RealSeconds(kPlaceDelay);
    const std::optional<int> day = EventManager::Day::GetDayNum.Raise();
    if (!day) co_return;
    // Keys are matched as plain decimal text, so day 3 finds "3" but not "03".
    auto it = positionsData.find(std::to_string(*day));
    if (it == positionsData.end()) co_return;
    eng::SceneObject* holder = it->second.Get();
    IPositioner* positioner = holder ? holder->GetComponent<IPositioner>() : nullptr;
    if (!positioner) {
        eng::Log::Warning("{}: the holder for day {} is missing or takes nothing; {} stays where it is",
                          transform().Path(), *day, gameObject().name);
        co_return;
    }
    positioner->SetPosition(transform());
}

void PositionSetter::Reflect(eng::FieldTable<PositionSetter>& f) {
    f.Add("positionsData", &PositionSetter::positionsData);
}

}  // namespace game
