/*
 * Moves a set of blocks between two authored layouts with short local tweens: the hand layout on
 * pick-up, the floor layout on drop and on going home. Spread serves both ways back, while the
 * base class does the carrying itself.
 */
#include "game/interaction/PickableBlocks.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
constexpr float kBlockSeconds = 0.2f;
}  // namespace

void PickableBlock::Reflect(eng::FieldTable<PickableBlock>& f) {
    f.Add("block", &PickableBlock::block)
        .Add("pickPosition", &PickableBlock::pickPosition, eng::Vector3{0.f})
        .Add("pickRotation", &PickableBlock::pickRotation, eng::Vector3{0.f})
        .Add("placePosition", &PickableBlock::placePosition, eng::Vector3{0.f});
}

void PickableBlocks::OnPickUp(eng::Transform& hand) {
    // Entries with an empty block reference are skipped, here and in Spread.
    for (auto& b : blocks)
        if (eng::Transform* t = b.block.Get()) {
            eng::DOLocalMove(*t, b.pickPosition, kBlockSeconds);
            eng::DOLocalRotate(*t, b.pickRotation, kBlockSeconds);
        }
    BasePickableObject::OnPickUp(hand);
    EventManager::PlayerAnimations::PickTrigger.Raise();
}

void PickableBlocks::OnDrop() {
    BasePickableObject::OnDrop();
    Spread();
}

void PickableBlocks::ResetObject() {
    Spread();
    BasePickableObject::ResetObject();
}

void PickableBlocks::Spread() {
    for (auto& b : blocks)
        if (eng::Transform* t = b.block.Get()) {
            eng::DOLocalMove(*t, b.placePosition, kBlockSeconds);
            // The floor layout has no rotation of its own, so each block turns back to zero local
            // rotation whatever its pickRotation was.
            eng::DOLocalRotate(*t, eng::Vector3{0.f}, kBlockSeconds);
        }
}

void PickableBlocks::Reflect(eng::FieldTable<PickableBlocks>& f) {
    f.Add("blocks", &PickableBlocks::blocks);
}

}  // namespace game
