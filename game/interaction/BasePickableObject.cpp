/*
 * Takes a prop from its authored place into the hand, out again by drop, throw or use, and back
 * home. Awake records the authored pose, parent and layer that the reset methods put back, so it
 * has to run before them. A pick-up finishes one frame later in a coroutine, and _handOver tells
 * that coroutine whether its pick-up still stands. A drop starts the return timer, which ends in
 * ResetObject unless the prop is taken up again.
 */
#include "game/interaction/BasePickableObject.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/EventManager.h"
#include "game/interaction/AreaItemHooks.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/HintOutline.h"

namespace game {

namespace {
// Thrown props get a little lift so a throw along the view arcs instead of skimming the floor.
constexpr eng::Vector3 kThrowLift{0.f, 3.f, 0.f};
// How far into a piece of furniture a prop may be let go and still be set on top of it.
constexpr float kSetDownReach = 0.6f;
constexpr float kSetDownGap = 0.005f;

// A name without a layer gives an empty bit, so its complement takes nothing out of the ray mask
// and there is no shift by a negative number.
uint32_t LayerBit(const char* name) {
    const int layer = eng::Layers::NameToLayer(name);
    return layer < 0 ? 0u : 1u << layer;
}

// A surface to rest on: level geometry, not the player, another prop or something moving.
bool IsRestingSurface(const eng::RaycastHit& hit, const eng::Transform& self) {
    if (!hit.collider) return false;
    eng::Transform& t = hit.collider->transform();
    if (&t == &self || t.IsChildOf(self)) return false;
    // Props at home are kinematic and would pass the body test below, so they are turned away
    // here.
    if (hit.collider->gameObject().GetComponent<BasePickableObject>()) return false;
    eng::Rigidbody* body = hit.rigidbody();
    return !body || body->isKinematic;
}
}  // namespace

void BasePickableObject::Awake() {
    rb = gameObject().GetComponent<eng::Rigidbody>();
    outline = gameObject().GetComponent<eng::Outline>();
    collider = gameObject().GetComponent<eng::Collider>();
    // Despite its name this holds a layer index, not a bit mask; PutOnLayer takes it as it is.
    _layerMask = gameObject().layer();
    _authoredKind = ItemType();
    _parentTransform = transform().parent();
    _minorTransform.position = transform().position();
    // eulerAngles is already in [0, 360), the positive degrees the authored pose keeps.
    _minorTransform.rotation = transform().eulerAngles();
    _minorTransform.scale = transform().localScale();
    // At home the prop is kinematic, so gravity cannot move it off its authored place before it is
    // first let go.
    SetKinematic(true);
    if (eng::Outline* o = outline.Get()) _hint.Remember(*o);
    if (isBaby) _interactableBaby = gameObject().GetComponent<BaseInteractable>();
    if (!pickableData) eng::Log::Warning("{}: no pickable data; it counts as item None", transform().Path());
}

void BasePickableObject::Start() {
    EventManager::Interactions::PickUpItemRegister.Raise(ItemType(), this);
}

std::vector<eng::Renderer*> BasePickableObject::Renderers() const {
    std::vector<eng::Renderer*> out;
    for (auto* r : gameObject().GetComponentsInChildren<eng::MeshRenderer>(true))
        out.push_back(r);
    return out;
}

// Root and children share one layer, so after a ResetLayer the children are on the root's authored
// layer, not on one of their own.
void BasePickableObject::PutOnLayer(int layer) {
    gameObject().SetLayer(layer);
    for (eng::Transform* child : transform().children())
        child->gameObject().SetLayer(layer);
}

void BasePickableObject::SetLayer() {
    const int layer = eng::Layers::NameToLayer(inHandLayer);
    if (layer < 0) {
        eng::Log::Warning("{}: no layer named \"{}\"; the prop keeps its layer in the hand",
                          transform().Path(), inHandLayer);
        return;
    }
    PutOnLayer(layer);
}

void BasePickableObject::ResetLayer() {
    PutOnLayer(_layerMask);
}

void BasePickableObject::SetKinematic(bool kinematic) {
    if (auto* body = rb.Get()) body->isKinematic = kinematic;
}

void BasePickableObject::ResetScale() {
    transform().SetLocalScale(_minorTransform.scale);
}

void BasePickableObject::ResetPosition() {
    transform().SetParent(_parentTransform.Get(), true);
    transform().SetPositionAndRotation(_minorTransform.position, eng::Euler(_minorTransform.rotation));
    // The scale is local to the parent, so it is written once the parent is back.
    ResetScale();
}

void BasePickableObject::ResetPhysics() {
    SetKinematic(false);
    if (auto* c = collider.Get()) c->SetEnabled(true);
}

// Physics, layer and flags change at once, while the parenting, the ItemPickUpEvent and the haptic
// wait for AttachNextFrame.
void BasePickableObject::OnPickUp(eng::Transform& hand) {
    AreaItemHooks::UnRegisterItem(defaultArea, Renderers());
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemPick, 1.f);
    SetLayer();
    isDropped = false;
    CancelReturnTimer();
    _inHand = true;

    if (auto* body = rb.Get()) {
        body->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
        body->isKinematic = true;
    }
    if (auto* c = collider.Get()) c->SetEnabled(false);
    // The hand goes back to a neutral local pose, so the hold offsets of each prop are measured
    // from the same base.
    hand.SetLocalPosition(eng::Vector3{0.f});
    hand.SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
    hand.SetLocalScale(eng::Vector3{1.f});
    // The coroutine gets the number after the increment. If this pick-up is 5 and a drop makes the
    // counter 6, the coroutine wakes, finds 5 against 6 and ends.
    StartRoutine(AttachNextFrame(eng::Ref<eng::Transform>(hand), ++_handOver));

    if (experienceObj == ExperienceType::OnPickup)
        EventManager::Experience::AddPickUpExperience.Raise(ItemType());
}

eng::Routine BasePickableObject::AttachNextFrame(eng::Ref<eng::Transform> hand, uint64_t pickUp) {
    co_await eng::NextFrame();
    // A drop, use or return in between took the prop out of this hand; attaching now would pull it back.
    if (pickUp != _handOver) co_return;
    eng::Transform* h = hand.Get();
    if (!h) co_return;
    // A prop without data is held with the default offsets. The conditional yields a copy in both
    // cases, and the reference keeps it alive to the end of the function.
    const auto& data = pickableData ? *pickableData : PickableItemData{};
    transform().SetParent(h, false);
    transform().SetLocalPosition(data.holdPositionOffset);
    transform().SetLocalRotation(eng::Euler(data.holdRotationOffset));
    transform().SetLocalScale(data.holdScaleOffset);
    EventManager::Interactions::ItemPickUpEvent.Raise(ItemType());
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
}

void BasePickableObject::LeaveHand() {
    ++_handOver;
    _inHand = false;
}

void BasePickableObject::StartReturnTimer() {
    CancelInvoke(&BasePickableObject::ReturnTimerElapsed);
    Invoke(&BasePickableObject::ReturnTimerElapsed, _resetWaitTimer);
}

void BasePickableObject::CancelReturnTimer() {
    CancelInvoke(&BasePickableObject::ReturnTimerElapsed);
}

void BasePickableObject::OnDrop() {
    LeaveHand();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemDrop, 1.f);
    // A falling or thrown prop can be fast enough to pass through thin geometry between two steps;
    // continuous detection prevents that.
    if (auto* body = rb.Get()) body->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
    isDropped = true;
    StartReturnTimer();

    // Unparenting, collider and authored scale come before SetDownOnSurface, which measures the
    // collider's world bounds; the hand's scale would give it the wrong size.
    transform().SetParent(nullptr, true);
    ResetPhysics();
    ResetScale();
    SetDownOnSurface();

    EventManager::Interactions::ItemDropEvent.Raise(ItemType());
    // The layer is restored only after the surface search, so a prop on HandsProps is still left
    // out by the ray's mask.
    ResetLayer();
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Warning);
    if (experienceObj == ExperienceType::OnDrop)
        EventManager::Experience::AddDropUpExperience.Raise(ItemType());
}

// Casts a ray down through the prop's centre, starting above its top because a ray that starts
// inside a collider does not hit it. With bounds from 1.0 to 1.2 the ray runs from 1.8 down to
// 1.0; a table top at 1.15 lifts the prop by 0.155, the gap included. Without a collider there are
// no bounds and the prop stays where it was let go.
void BasePickableObject::SetDownOnSurface() {
    eng::Collider* own = collider.Get();
    if (!own) return;
    const eng::Bounds b = own->bounds();
    const float top = b.max().y + kSetDownReach;
    const uint32_t mask = eng::kDefaultRaycastLayers & ~LayerBit("Player") & ~LayerBit("HandsProps");
    const eng::Ray down{{b.center.x, top, b.center.z}, {0.f, -1.f, 0.f}};
    for (const eng::RaycastHit& hit :
         eng::Physics::RaycastAll(down, top - b.min().y, mask, eng::QueryTriggerInteraction::Ignore)) {
        if (!IsRestingSurface(hit, transform())) continue;
        // The first surface from above is under the prop's bottom: it is free to fall onto it.
        if (hit.point.y > b.min().y)
            transform().SetPosition(transform().position() +
                                    eng::Vector3{0.f, hit.point.y - b.min().y + kSetDownGap, 0.f});
        return;
    }
}

void BasePickableObject::OnThrow(eng::Vector3 force) {
    // The drop comes first because it makes the body non-kinematic, and a kinematic body ignores
    // forces. A throw therefore also raises the drop event and starts the return timer.
    OnDrop();
    if (auto* body = rb.Get()) body->AddForce(force + kThrowLift, eng::ForceMode::Impulse);
    ResetScale();
    ResetLayer();
}

// Parent, collider and kinematic state stay as they were in the hand, and no return timer starts,
// so placing the prop is up to whoever takes it.
void BasePickableObject::OnUse() {
    LeaveHand();
    ResetLayer();
}

void BasePickableObject::ReturnTimerElapsed() {
    // ResetObject does not cancel a pending timer; it clears isDropped, so a timer that fires
    // afterwards does nothing.
    if (isDropped) ResetObject();
}

void BasePickableObject::ResetObject() {
    LeaveHand();
    if (auto* body = rb.Get()) body->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
    isDropped = false;
    ResetPosition();
    ResetPhysics();
    ResetLayer();
    AreaItemHooks::RegisterItem(defaultArea, Renderers());
    gameObject().SetActive(true);
    // Has to follow ResetPhysics, which enables the collider but also frees the body; without this
    // the prop could fall from its home.
    SetKinematic(true);
}

void BasePickableObject::ReplaceKind(game::ItemType itemType) {
    // The data may be shared with other props, and writing the kind in place would change them
    // too. A prop without data gets a default object, so it can still take on a kind.
    auto copy = pickableData ? pickableData->Clone<PickableItemData>() : std::make_shared<PickableItemData>();
    copy->itemType = itemType;
    pickableData = std::move(copy);
}

void BasePickableObject::ChangeItemType(game::ItemType itemType) {
    ReplaceKind(itemType);
    // Steps count a kind change as a pick-up only for the prop the player holds; a prop changing at
    // home or in a holder would tick off a step nobody did.
    if (_inHand) EventManager::Interactions::ItemPickUpEvent.Raise(itemType);
}

void BasePickableObject::OnHighlightStart() {
    if (_hint.SetMain(outline, true)) SetShowingMainOutline(*this, _interactableBaby, true);
}

void BasePickableObject::OnHighlightEnd() {
    if (_hint.SetMain(outline, false)) SetShowingMainOutline(*this, _interactableBaby, false);
}

void BasePickableObject::EnableWaypoint() {
    _hint.EnableWaypoint(*this, outline, waypointIndicator, isShowingMainOutline);
}

void BasePickableObject::DisableWaypoint() {
    _hint.DisableWaypoint(*this, outline, waypointIndicator);
}

void BasePickableObject::Reflect(eng::FieldTable<BasePickableObject>& f) {
    // The defaults given here repeat the header's initialisers, so change both together.
    f.Add("experienceObj", &BasePickableObject::experienceObj, ExperienceType::None)
        .Add("pickableData", &BasePickableObject::pickableData)
        .Add("inHandLayer", &BasePickableObject::inHandLayer, std::string("HandsProps"))
        .Add("waypointIndicator", &BasePickableObject::waypointIndicator)
        .Add("isBaby", &BasePickableObject::isBaby, false)
        .Add("defaultArea", &BasePickableObject::defaultArea, AreaName::LivingRoom_1);
}

}  // namespace game
