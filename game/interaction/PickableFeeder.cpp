/*
 * Covers two feeders: one that tells its holder about pick-ups, and one that also follows washing
 * tasks. The second listens to task events while enabled; an activated washing task makes it dirty
 * and visible, and its completion hides it and switches its collider off. Both handlers start with
 * the same task check, so other tasks leave it alone.
 */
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
    // From here the holder hears nothing until it sets a callback again.
    _onContainedPickUp = nullptr;
}

void PickableFeeder::Reflect(eng::FieldTable<PickableFeeder>& f) {
    f.Add("canThrow", &PickableFeeder::canThrow, false);
}

void PickableWaterFeeder::OnEnable() {
    EventManager::Tasks::OnTaskActivated.Attach(this, &PickableWaterFeeder::OnTaskActivated);
    EventManager::Tasks::OnTaskCompleted.Attach(this, &PickableWaterFeeder::OnTaskCompleted);
}

void PickableWaterFeeder::OnDisable() {
    EventManager::Tasks::OnTaskActivated.Detach(this, &PickableWaterFeeder::OnTaskActivated);
    EventManager::Tasks::OnTaskCompleted.Detach(this, &PickableWaterFeeder::OnTaskCompleted);
}

bool PickableWaterFeeder::IsWashingTask(const std::shared_ptr<Task>& task) const {
    // A null task or a hook not yet installed counts as no match; calling an empty std::function
    // would throw.
    return task && firstStepItemOfTask && firstStepItemOfTask(*task) == ItemType::DirtyFeeder;
}

void PickableWaterFeeder::OnTaskActivated(std::shared_ptr<Task> task) {
    if (!IsWashingTask(task)) return;
    ChangeItemType(ItemType::DirtyFeeder);
    ResetPhysics();
    if (eng::Renderer* r = feederRenderer.Get()) r->SetEnabled(true);
    if (eng::SceneObject* m = mesh.Get()) m->SetActive(true);
}

void PickableWaterFeeder::OnTaskCompleted(std::shared_ptr<Task> task) {
    if (!IsWashingTask(task)) return;
    // Kinematic comes first, since a body still under gravity would fall through the floor once
    // its collider is off.
    SetKinematic(true);
    if (auto* c = collider.Get()) c->SetEnabled(false);
    if (eng::Renderer* r = feederRenderer.Get()) r->SetEnabled(false);
    if (eng::SceneObject* m = mesh.Get()) m->SetActive(false);
}

void PickableWaterFeeder::ChangeItemType(game::ItemType itemType) {
    PickableFeeder::ChangeItemType(itemType);
    eng::Renderer* r = feederRenderer.Get();
    // Any kind other than DirtyFeeder gets the clean material.
    const auto& material = itemType == ItemType::DirtyFeeder ? dirtMat : cleanMat;
    if (r && material) r->SetSharedMaterial(material);
}

void PickableWaterFeeder::SlideLid(float z) {
    eng::Transform* l = lid.Get();
    if (!l) return;
    // Stops a slide still running, so that opening and closing do not pull the lid towards 0.35
    // and 0 at once.
    _lidSlide.Kill();
    _lidSlide = eng::DOLocalMoveZ(*l, z, kLidSeconds);
}

void PickableWaterFeeder::Reflect(eng::FieldTable<PickableWaterFeeder>& f) {
    f.Add("dirtMat", &PickableWaterFeeder::dirtMat)
        .Add("cleanMat", &PickableWaterFeeder::cleanMat)
        .Add("feederRenderer", &PickableWaterFeeder::feederRenderer)
        .Add("lid", &PickableWaterFeeder::lid)
        .Add("mesh", &PickableWaterFeeder::mesh)
        .Add("fill", &PickableWaterFeeder::fill);
}

}  // namespace game
