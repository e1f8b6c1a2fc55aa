/*
 * Runs a close-up packing sequence and puts the finished box into the player's hand. The task
 * hooks show and hide the set; a tap leads to StartInteract, which locks movement and input, saves
 * the camera and box poses and starts a chain of callbacks: camera in, lid open, ingredients in
 * turn through OnIngredientPlaced, lid shut, camera back, HandOver. HandOver lifts the locks and
 * listens for the box being used, which schedules ResetInteractable. Hide and ResetInteractable
 * both write back the box pose that StartInteract saved.
 */
#include "game/household/InteractableLunchbox.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/ParticlesManager.h"
#include "game/household/Ingredient.h"
#include "game/household/TaskHooks.h"
#include "game/interaction/GenericBasePickable.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/BaseStateMachine.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
// StartInteract stops these characters and HandOver frees them; sharing one list keeps the two
// loops matched.
constexpr TaskCharacter kFamily[] = {TaskCharacter::Dad, TaskCharacter::Son, TaskCharacter::Daughter};
}  // namespace

void InteractableLunchbox::Start() {
    HouseholdInteractable::Start();
    // The set stays out of sight until Arm shows it for a task.
    Hide();
}

// _listening mirrors whether OnLunchboxUse is attached, so the handler is detached here just when
// there is something to detach.
void InteractableLunchbox::OnDisable() {
    if (_listening)
        EventManager::Interactions::ItemUseEvent.Detach(this, &InteractableLunchbox::OnLunchboxUse);
    _listening = false;
    HouseholdInteractable::OnDisable();
}

bool InteractableLunchbox::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepUses(task, ItemType::Lunchbox);
}

void InteractableLunchbox::Arm(const Task& /*task*/) {
    Show();
}

void InteractableLunchbox::Disarm() {
    Hide();
}

// Acts on the collider of this object, which is separate from _lunchboxCollider on the prop.
void InteractableLunchbox::EnableSelf(bool on) {
    if (auto* c = gameObject().GetComponent<eng::Collider>()) c->SetEnabled(on);
}

// Renderers and collider change together, so a hidden box does not go on blocking taps.
void InteractableLunchbox::SetLunchboxShown(bool on) {
    for (auto& r : _lunboxRenderers)
        if (eng::Renderer* renderer = r.Get()) renderer->SetEnabled(on);
    if (eng::Collider* c = _lunchboxCollider.Get()) c->SetEnabled(on);
}

void InteractableLunchbox::Show() {
    ShowLunchbox();
    if (eng::SceneObject* p = _plates.Get()) p->SetActive(true);
    EnableSelf(true);
}

void InteractableLunchbox::Hide() {
    EnableSelf(false);
    if (eng::Transform* box = _lunchbox.Get()) {
        // Taken out of the hand, if it is still there.
        if (box->parent() != &transform()) {
            // The hand is emptied only if it holds this very box; another item the player has
            // picked up since stays there.
            if (PlayerInteractionHandler* hands = ActivityHandBack::Hands();
                hands && hands->heldObject.Get() == box->gameObject().GetComponent<IPickable>())
                EventManager::Interactions::EmptyHand.Raise();
            // The parent goes back first because the saved scale is a local value and would give
            // another size under the hand.
            box->SetParent(&transform(), true);
            box->SetPosition(_prevLunchboxPosition);
            box->SetEulerAngles(_prevLunchboxRotation);
            box->SetLocalScale(_prevLunchboxScale);
        }
    }
    HideLunchbox();
    if (eng::SceneObject* p = _plates.Get()) p->SetActive(false);
}

void InteractableLunchbox::IdleInteraction(IPickable* /*pickable*/) {
    StartInteract();
}

void InteractableLunchbox::StartInteract() {
    eng::Camera* cam = ActivityHandBack::PlayerCamera();
    eng::Transform* box = _lunchbox.Get();
    // These tests come before the first lock, so a refusal leaves movement, input and camera
    // alone. _running also keeps a second start from overwriting the saved poses with ones taken
    // halfway through the sequence.
    if (_running || !cam || !box || _ingredients.empty() || !_cameraPosition) {
        eng::Log::Warning("{}: the lunchbox is not set up (camera, lunchbox prop, view or ingredients)",
                          transform().Path());
        return;
    }
    _running = true;
    for (TaskCharacter c : kFamily)
        BaseStateMachine::DisableMovement.Raise(c);
    eng::WaypointIndicator::HideAll();
    EventManager::UI::HideInteractionUI.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    // Keeps this collider from catching taps during the sequence; it stays off until Show turns it
    // on again.
    EnableSelf(false);
    ZelkCoreSDK::LogDesignEvent("Gameplay:" + std::string(NameOf(interactableType)) + ":Start");
    _itemIndex = 0;
    _camera = &cam->transform();
    // Saved before the tweens below move the camera; OnSandwitchComplete steers back to these
    // values.
    _prevCameraPosition = _camera->position();
    _prevCameraRotation = _camera->eulerAngles();
    _prevLunchboxPosition = box->position();
    _prevLunchboxRotation = box->eulerAngles();
    _prevLunchboxScale = box->localScale();
    // Taps on the ingredients reach their colliders through the camera.
    if (!cam->gameObject().GetComponent<eng::PhysicsRaycaster>())
        _raycaster = cam->gameObject().AddComponent<eng::PhysicsRaycaster>();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Notification, 1.f);
    eng::DOMove(*_camera, _cameraPosition->position(), kCameraInSeconds);
    eng::Ref<InteractableLunchbox> self(this);
    // The turn lasts as long as the move (0.5 s), so its completion stands for both.
    eng::DORotate(*_camera, _cameraPosition->eulerAngles(), kCameraInSeconds).OnComplete([self] {
        InteractableLunchbox* l = self.Get();
        if (!l) return;
        l->MoveLid(l->_lidOpenTransform.Get()).OnComplete([self] {
            InteractableLunchbox* lb = self.Get();
            if (!lb) return;
            // Just the first ingredient can be tapped now, and each placement enables the next,
            // which is what enforces the order. Index 0 exists because StartInteract refuses an
            // empty list.
            if (Ingredient* first = lb->_ingredients[0].Get())
                first->EnableCollider([self] {
                    if (InteractableLunchbox* x = self.Get()) x->OnIngredientPlaced();
                });
        });
    });
}

// Moves the lid to a pose and returns the tween, so that the caller can hang the next step on its
// completion.
eng::TweenHandle InteractableLunchbox::MoveLid(eng::Transform* pose) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    eng::Transform* lid = _lunchboxLid.Get();
    // With no lid or no pose, an empty call of the same 0.5 s is returned; the caller's completion
    // step still runs and the timing stays the same.
    if (!lid || !pose)
        return eng::Tween::DelayedCall(
            kLidSeconds, [] {}, false);
    const eng::Vector3 end = pose->position();
    eng::DORotate(*lid, pose->eulerAngles(), kLidSeconds);
    // The lid passes a point 0.2 above its goal and then drops onto it: for a goal at height 1.0
    // it goes through 1.2 first.
    return eng::DOPath(*lid, {end + eng::Vector3{0.f, kLidLift, 0.f}, end}, kLidSeconds);
}

void InteractableLunchbox::OnIngredientPlaced() {
    ++_itemIndex;
    // _itemIndex counts the placed ingredients and is also the index of the next one. With three
    // in the list, the first two calls give 1 and 2 and enable those entries; the third gives 3
    // and finishes the box.
    if (_itemIndex >= static_cast<int>(_ingredients.size())) {
        OnSandwitchComplete();
        return;
    }
    eng::Ref<InteractableLunchbox> self(this);
    if (Ingredient* next = _ingredients[_itemIndex].Get())
        next->EnableCollider([self] {
            if (InteractableLunchbox* l = self.Get()) l->OnIngredientPlaced();
        });
}

void InteractableLunchbox::OnSandwitchComplete() {
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    eng::Ref<InteractableLunchbox> self(this);
    MoveLid(_lidCloseTransform.Get()).OnComplete([self] {
        InteractableLunchbox* l = self.Get();
        if (!l) return;
        // The loose ingredients are swapped for the finished sandwich once the lid has closed over
        // them.
        if (eng::SceneObject* s = l->_sandwitch.Get()) s->SetActive(true);
        for (auto& i : l->_ingredients)
            if (Ingredient* ing = i.Get()) ing->gameObject().SetActive(false);
        eng::Transform* cam = l->_camera.Get();
        // If the camera has gone there is no tween to wait for, so the hand-over runs at once;
        // otherwise the locks from StartInteract would stay on.
        if (!cam) {
            l->HandOver();
            return;
        }
        eng::DOMove(*cam, l->_prevCameraPosition, kCameraOutSeconds);
        eng::DORotate(*cam, l->_prevCameraRotation, kCameraOutSeconds).OnComplete([self] {
            if (InteractableLunchbox* lb = self.Get()) lb->HandOver();
        });
    });
}

void InteractableLunchbox::HandOver() {
    _running = false;
    // _raycaster is set only when StartInteract added the component itself, so one the camera
    // already had is left in place.
    if (eng::PhysicsRaycaster* ray = _raycaster.Get()) world().Destroy(ray);
    _raycaster = nullptr;
    ZelkCoreSDK::LogDesignEvent("Gameplay:" + std::string(NameOf(interactableType)) + ":Complete");
    if (ParticlesManager* particles = ParticlesManager::Instance())
        particles->Play(ParticleType::ConfettiCircle);
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::UI::ShowInteractionUI.Raise();
    PlayerInteractionHandler* hands = ActivityHandBack::Hands();
    if (hands) hands->EnableHands();
    eng::WaypointIndicator::ShowAll();
    for (TaskCharacter c : kFamily)
        BaseStateMachine::EnableMovement.Raise(c);
    eng::Transform* box = _lunchbox.Get();
    auto* pickable = box ? box->gameObject().GetComponent<GenericBasePickable>() : nullptr;
    auto* collider = box ? box->gameObject().GetComponent<eng::Collider>() : nullptr;
    // ResetInteractable switches both off after a round, so they must be on again before the box
    // is picked up in the next one.
    if (pickable) pickable->SetEnabled(true);
    if (collider) collider->SetEnabled(true);
    if (hands && pickable) hands->PickItem(pickable, collider);
    // If the box from an earlier round was not used, the handler is still attached; a second
    // attach would make one use count twice.
    if (!_listening)
        EventManager::Interactions::ItemUseEvent.Attach(this, &InteractableLunchbox::OnLunchboxUse);
    _listening = true;
}

void InteractableLunchbox::OnLunchboxUse(ItemType itemType, InteractionTarget /*interactionTarget*/) {
    // Use of another item leaves the handler attached. The target is ignored, so it does not
    // matter who receives the lunchbox.
    if (itemType != ItemType::Lunchbox) return;
    // A reset still pending is dropped first, so the 10 s run from the latest use.
    CancelInvoke(&InteractableLunchbox::ResetInteractable);
    Invoke(&InteractableLunchbox::ResetInteractable, kResetSeconds);
    // One use is enough for a round; the next HandOver attaches the handler again.
    EventManager::Interactions::ItemUseEvent.Detach(this, &InteractableLunchbox::OnLunchboxUse);
    _listening = false;
}

// Gets the set ready for another round: the sandwich is hidden, the box can no longer be picked up
// and it returns to the pose it had when StartInteract ran.
void InteractableLunchbox::ResetInteractable() {
    if (eng::SceneObject* s = _sandwitch.Get()) s->SetActive(false);
    if (eng::Transform* box = _lunchbox.Get()) {
        if (auto* pickable = box->gameObject().GetComponent<GenericBasePickable>())
            pickable->SetEnabled(false);
        if (auto* collider = box->gameObject().GetComponent<eng::Collider>()) collider->SetEnabled(false);
        box->SetPosition(_prevLunchboxPosition);
        box->SetEulerAngles(_prevLunchboxRotation);
        box->SetLocalScale(_prevLunchboxScale);
    }
    for (auto& i : _ingredients)
        if (Ingredient* ing = i.Get()) ing->ResetObject();
}

void InteractableLunchbox::Reflect(eng::FieldTable<InteractableLunchbox>& f) {
    // These are the references the sequence is set up with; the saved poses, counter and flags are
    // left out because StartInteract and the later steps fill them.
    f.Add("_cameraPosition", &InteractableLunchbox::_cameraPosition)
        .Add("_lunchboxLid", &InteractableLunchbox::_lunchboxLid)
        .Add("_lidOpenTransform", &InteractableLunchbox::_lidOpenTransform)
        .Add("_lidCloseTransform", &InteractableLunchbox::_lidCloseTransform)
        .Add("_plates", &InteractableLunchbox::_plates)
        .Add("_lunchbox", &InteractableLunchbox::_lunchbox)
        .Add("_lunchboxCollider", &InteractableLunchbox::_lunchboxCollider)
        .Add("_lunboxRenderers", &InteractableLunchbox::_lunboxRenderers)
        .Add("_sandwitch", &InteractableLunchbox::_sandwitch)
        .Add("_ingredients", &InteractableLunchbox::_ingredients);
}

}  // namespace game
