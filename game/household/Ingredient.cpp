/*
 * Sends a tapped ingredient along a short arc to its place and reports the landing through the
 * callback it was armed with. EnableCollider stores that callback and turns on the outline and
 * collider; a click is accepted only while the collider is enabled, and MoveToTarget disarms the
 * ingredient before it flies. ResetObject drops the callback and restores the pose recorded at
 * launch.
 */
#include "game/household/Ingredient.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"

namespace game {

void Ingredient::Awake() {
    // Every ingredient waits unarmed; the lunchbox arms one at a time.
    DisableCollider();
}

void Ingredient::EnableCollider(std::function<void()> onIngredientPlace) {
    _onIngredientPlace = std::move(onIngredientPlace);
    if (eng::Outline* o = _outline.Get()) o->SetEnabled(true);
    if (eng::Collider* c = _collider.Get()) c->SetEnabled(true);
}

void Ingredient::DisableCollider() {
    if (eng::Collider* c = _collider.Get()) c->SetEnabled(false);
    if (eng::Outline* o = _outline.Get()) o->SetEnabled(false);
}

void Ingredient::OnPointerClick(eng::PointerEventData& /*e*/) {
    eng::Collider* c = _collider.Get();
    // After launch the collider is off, so a second tap in mid-flight is dropped here.
    if (!c || !c->enabled()) return;
    MoveToTarget();
}

void Ingredient::MoveToTarget() {
    DisableCollider();
    eng::Transform& t = transform();
    // Recorded at every launch, because ResetObject has no other source for the pose it restores.
    _startPosition = t.position();
    _startRotation = t.eulerAngles();
    eng::Transform* target = _finalPosition.Get();
    if (!target) {
        // Calls a local copy, so the callback may run ResetObject or arm this ingredient again
        // without destroying the function being executed.
        if (auto done = _onIngredientPlace) done();
        return;
    }
    const eng::Vector3 end = target->position();
    eng::Ref<Ingredient> self(this);
    // Two waypoints make the arc: with the target at height 1.0 the path goes through 1.2, right
    // above it, then down to 1.0.
    eng::DOPath(t, {end + eng::Vector3{0.f, kArcHeight, 0.f}, end}, kFlightSeconds).OnComplete([self] {
        Ingredient* i = self.Get();
        if (!i) return;
        if (auto done = i->_onIngredientPlace) done();
    });
    eng::DORotate(t, target->eulerAngles(), kFlightSeconds);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemPick, 1.f);
}

void Ingredient::ResetObject() {
    _onIngredientPlace = nullptr;
    transform().SetPosition(_startPosition);
    transform().SetEulerAngles(_startRotation);
    gameObject().SetActive(true);
}

void Ingredient::Reflect(eng::FieldTable<Ingredient>& f) {
    f.Add("_collider", &Ingredient::_collider)
        .Add("_finalPosition", &Ingredient::_finalPosition)
        .Add("_outline", &Ingredient::_outline);
}

}  // namespace game
