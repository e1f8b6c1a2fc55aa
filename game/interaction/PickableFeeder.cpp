#include "game/interaction/PickableFeeder.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
constexpr float kLidSeconds = 0.2f;
}  // namespace

void PickableFeeder::OnPickUp(eng::Transform& hand) {
    BasePickableObject::OnPickUp(hand);
    // Kept: the holder wants to hear of every pick-up until the feeder goes home.
    if (_onContainedPickUp) _onContainedPickUp();
    EventManager::PlayerAnimations::PickTrigger.Raise();
}

void PickableFeeder::ResetObject() {
    BasePickableObject::ResetObject();
    _onContainedPickUp = nullptr;
}

void PickableFeeder::Reflect(eng::FieldTable<PickableFeeder>& f) {
    f.Add("canThrow", &PickableFeeder::canThrow, false);
}

void PickableWaterFeeder::ChangeItemType(game::ItemType itemType) {
    PickableFeeder::ChangeItemType(itemType);
    eng::Renderer* r = feederRenderer.Get();
    const auto& material = itemType == ItemType::DirtyFeeder ? dirtMat : cleanMat;
    if (r && material) r->SetSharedMaterial(material);
}

void PickableWaterFeeder::SlideLid(float z) {
    eng::Transform* l = lid.Get();
    if (!l) return;
    _lidSlide.Kill();
    _lidSlide = eng::DOLocalMoveZ(*l, z, kLidSeconds);
}

void PickableWaterFeeder::Reflect(eng::FieldTable<PickableWaterFeeder>& f) {
    f.Add("dirtMat", &PickableWaterFeeder::dirtMat)
        .Add("cleanMat", &PickableWaterFeeder::cleanMat)
        .Add("feederRenderer", &PickableWaterFeeder::feederRenderer)
        .Add("lid", &PickableWaterFeeder::lid);
}

}  // namespace game
