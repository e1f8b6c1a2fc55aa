/*
 * Moves one toy through its pop and its reaction to a hit, with tweens on its own transform. Pop()
 * chains rise, stay and sink, and the end of that chain raises returnItem. Whack() kills the chain
 * first, so a struck toy doesn't ask to return through it.
 */
#include "game/powerups/WhackItem.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/powerups/WhackAToyGame.h"

namespace game {

namespace {
constexpr float kRise = 0.25f;
constexpr float kRiseSeconds = 0.15f;
constexpr float kShakeSeconds = 0.5f;
constexpr float kSettleSeconds = 0.25f;
}  // namespace

void WhackItem::Pop(eng::Transform& slot, float t) {
    assignedSlot = &slot;
    eng::Transform& self = transform();
    self.SetPosition(slot.position());
    // Read after the move to the slot, so the rise starts from the slot's height in the toy's
    // parent space. With t = 2.5 the return is raised after 0.15 + 2.5 + 0.15 = 2.8 s.
    const float down = self.localPosition().y;
    eng::Ref<WhackItem> me = this;
    eng::DOLocalMoveY(self, down + kRise, kRiseSeconds).OnComplete([me, down, t] {
        if (!me) return;
        eng::DOLocalMoveY(me->transform(), down, kRiseSeconds).SetDelay(t).OnComplete([me] {
            if (me) WhackAToyGame::returnItem.RaiseIfHeard(me.Get());
        });
    });
}

void WhackItem::StopMoving() {
    eng::Tween::Kill(transform());
}

void WhackItem::Whack() {
    StopMoving();
    // Stays off through the 0.5 s shake and the 0.25 s settle, so the hammer can't touch this
    // collider meanwhile.
    if (eng::Collider* c = collider.Get()) c->SetEnabled(false);
    eng::Ref<WhackItem> me = this;
    eng::DOShakePosition(transform(), kShakeSeconds, eng::Vector3{0.f, -0.2f, 0.f}, 30, 90.f, true)
        .OnComplete([me] {
            if (!me) return;
            const eng::Vector3 home =
                me->assignedSlot ? me->assignedSlot->position() : me->transform().position();
            eng::DOMove(me->transform(), home, kSettleSeconds).OnComplete([me] {
                if (me && me->collider) me->collider->SetEnabled(true);
            });
        });
}

void WhackItem::OnPointerClick(eng::PointerEventData& /*e*/) {
    if (eng::Transform* slot = assignedSlot.Get()) WhackAToyGame::onItemClick.RaiseIfHeard(slot);
}

void WhackItem::Reflect(eng::FieldTable<WhackItem>& f) {
    f.Add("collider", &WhackItem::collider);
}

}  // namespace game
