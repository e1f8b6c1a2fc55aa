/*
 * Animates a trophy mark as it is reached. SetStatus acts on a change only: turning on pops the
 * icon at once and the tick slightly later, turning off hides the tick with no animation.
 */
#include "game/powerups/TrophyTick.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"

namespace game {

namespace {
constexpr float kPopScale = 1.25f;
constexpr float kPopSeconds = 0.3f;
constexpr float kTickLag = 0.15f;

void Pop(eng::Transform& t, float delay, std::function<void()> onStart = {}) {
    eng::SequenceHandle s = eng::Tween::Sequence();
    s.AppendInterval(delay);
    // Runs after the delay and before the growth; an empty function is left out.
    if (onStart) s.AppendCallback(std::move(onStart));
    s.Append(eng::DOScale(t, kPopScale, kPopSeconds)).Append(eng::DOScale(t, 1.f, kPopSeconds));
    s.SetTarget(t);
}
}  // namespace

void TrophyTick::SetStatus(bool status) {
    // The state starts as false, so a first call with false leaves the tick as the scene has it.
    if (_status == status) return;
    _status = status;
    eng::Transform* tick = _tick.Get();
    if (!status) {
        if (tick) tick->gameObject().SetActive(false);
        return;
    }
    if (eng::Transform* icon = _trophyIcon.Get()) Pop(*icon, 0.f);
    if (!tick) return;
    eng::Ref<eng::Transform> shown = tick;
    // The tick appears at 0.15 s and settles at 0.15 + 0.3 + 0.3 = 0.75 s.
    Pop(*tick, kTickLag, [shown] {
        if (eng::Transform* t = shown.Get()) t->gameObject().SetActive(true);
    });
}

void TrophyTick::Reflect(eng::FieldTable<TrophyTick>& f) {
    f.Add("_trophyIcon", &TrophyTick::_trophyIcon).Add("_tick", &TrophyTick::_tick);
}

}  // namespace game
