/*
 * Works out what the player is aiming at and what a press does to it. While interaction is
 * allowed, Update casts a ray and refreshes the prompts; a press casts its own ray, so it acts on
 * what is in view at that moment and not on a remembered target. Interaction tries to use the
 * target, then to pick it up, then to start its ad station, and stops at the first that takes the
 * press. PickItem fills the held references that the later decisions read, and EmptyHand clears
 * them. Hub and HUD handlers are attached on enable and detached on disable.
 */
#include "game/player/PlayerInteractionHandler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/HudControls.h"
#include "game/framework/Toast.h"
#include "game/interaction/BasePickableObject.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {

constexpr float kToastSeconds = 1.5f;
// Long enough for a task activated this frame to attach its step listeners.
constexpr float kAlreadyPickedDelay = 0.2f;

template <class E, class... A>
void RaiseIfHeard(E& entry, A&&... args) {
    if (entry.HasHandlers()) entry.Raise(std::forward<A>(args)...);
}

void PlayIdle() {
    RaiseIfHeard(EventManager::PlayerAnimations::PlayAnimation, AnimationType::Idle);
}

// The list is kept in a local so that the search and the end it is compared with belong to the
// same container. An empty list accepts no item.
bool Requires(IInteractable& interactable, IPickable& item) {
    const auto required = interactable.RequiredItems();
    return std::ranges::find(required, item.ItemType()) != required.end();
}

}  // namespace

void PlayerInteractionHandler::OnEnable() {
    FindHud();
    HookHub(true);
    HookHud(true);
}

void PlayerInteractionHandler::Start() {
    // A HUD created after this object (a template placed before it) exists by now.
    FindHud();
    // Does nothing if OnEnable already attached to a HUD, so the two calls together attach the
    // presses once.
    HookHud(true);
}

void PlayerInteractionHandler::OnDisable() {
    HookHub(false);
    HookHud(false);
}

void PlayerInteractionHandler::FindHud() {
    if (uiHUD) return;
    if (auto* h = world().FindObjectOfType<HudControls>()) uiHUD = h;
}

void PlayerInteractionHandler::HookHub(bool attach) {
    using H = PlayerInteractionHandler;
    eng::Hook(attach, EventManager::InputEvents::EnableInput, this, &H::EnableInteraction);
    eng::Hook(attach, EventManager::InputEvents::DisableInput, this, &H::DisableInteraction);
    eng::Hook(attach, EventManager::Interactions::EmptyHand, this, &H::EmptyHand);
    eng::Hook(attach, EventManager::Interactions::DropCurrentPickedItem, this, &H::DropCurrentInHandItem);
    eng::Hook(attach, EventManager::Tasks::OnTaskActivated, this, &H::OnTaskActivated);
    eng::Hook(attach, EventManager::Items::GetCurrentHeldItem, this, &H::HeldObject);
}

void PlayerInteractionHandler::HookHud(bool attach) {
    if (!attach) {
        if (HudControls* h = _hookedHud.Get()) {
            h->OnInteractPressed.Detach(this, &PlayerInteractionHandler::Interaction);
            h->OnDropPressed.Detach(this, &PlayerInteractionHandler::Drop);
        }
        // Cleared even when the HUD is already destroyed, so that the next enable can attach
        // again.
        _hookedHud.Reset();
        return;
    }
    HudControls* h = uiHUD.Get();
    if (_hookedHud || !h) return;
    h->OnInteractPressed.Attach(this, &PlayerInteractionHandler::Interaction);
    h->OnDropPressed.Attach(this, &PlayerInteractionHandler::Drop);
    _hookedHud = h;
}

// The result and `hit` answer different questions: true with a null `hit` means the ray was cast
// and met nothing, which lets Update clear the prompts, while false means there was nothing to aim
// with.
bool PlayerInteractionHandler::CastViewRay(eng::Collider*& hit) {
    hit = nullptr;
    eng::Camera* cam = camera.Get();
    if (!cam) {
        // The flag is never cleared, so a missing camera is logged once per component and not on
        // every frame.
        if (!_warnedNoCamera) eng::Log::Warning("{}: no camera; the hands cannot aim", transform().Path());
        _warnedNoCamera = true;
        return false;
    }
    eng::RaycastHit info;
    const eng::Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0.f});
    if (eng::Physics::Raycast(ray, info, pickupRange, static_cast<uint32_t>(interactableLayer)))
        hit = info.collider;
    return true;
}

void PlayerInteractionHandler::Update() {
    if (!interactionAllowed) return;
    eng::Collider* hit = nullptr;
    if (!CastViewRay(hit)) return;
    if (!hit) {
        EndHighlight();
        RaiseIfHeard(EventManager::Interactions::HideItemName);
        ShowInteractionButtons(false);
        // CanDrop and CanThrow are asked again here, so a held item whose answer has changed since
        // it was picked up gets the matching button while nothing is aimed at.
        RefreshDropButton();
        return;
    }
    eng::SceneObject& target = hit->gameObject();
    HandleHighlight(target);
    if (IName* name = target.GetComponent<IName>())
        RaiseIfHeard(EventManager::Interactions::ShowItemName, name->Name());
    else
        RaiseIfHeard(EventManager::Interactions::HideItemName);
    HandleInteractionUI(target);
}

void PlayerInteractionHandler::HandleHighlight(eng::SceneObject& target) {
    IHighlight* next = target.GetComponent<IHighlight>();
    if (!next) {
        EndHighlight();
        return;
    }
    // Staying on the same target leaves its highlight running; without this check it would end and
    // start again every frame.
    if (next == currentHighlighted.Get()) return;
    // The old highlight ends before the new one is stored, because EndHighlight works on the
    // stored reference and then clears it.
    EndHighlight();
    currentHighlighted = next;
    next->OnHighlightStart();
}

void PlayerInteractionHandler::EndHighlight() {
    // The reference reads null once its object is destroyed, so the end call is skipped for a
    // target that vanished while highlighted.
    if (IHighlight* old = currentHighlighted.Get()) old->OnHighlightEnd();
    currentHighlighted.Reset();
}

void PlayerInteractionHandler::HandleInteractionUI(eng::SceneObject& target) {
    IInteractionAd* station = target.GetComponent<IInteractionAd>();
    // An enabled station settles the buttons by itself, whatever the hand holds. Everything else
    // falls through and has the ad icon turned off first.
    if (station && station->Enabled()) {
        SetRADInteraction(station->ShouldShowAdIcon());
        ShowInteractionButtons(true);
        return;
    }
    SetRADInteraction(false);
    IInteractable* interactable = target.GetComponent<IInteractable>();
    const bool pickable = target.GetComponent<BasePickableObject>() != nullptr;
    // With an empty hand, anything pickable shows the button. With a droppable item in hand it
    // still shows, since a press can swap the two. With an item that has no drop contract, only an
    // interactable that accepts the current hand shows it.
    const bool show = (interactable && interactable->CanInteract(heldObject.Get())) ||
                      (!heldObject && pickable) || (heldDroppable && pickable);
    ShowInteractionButtons(show);
}

void PlayerInteractionHandler::ShowInteractionButtons(bool show) {
    RaiseIfHeard(EventManager::Interactions::HighlightCrossHair, show);
    if (HudControls* h = uiHUD.Get()) show ? h->ShowPickupButton() : h->HidePickupButton();
}

void PlayerInteractionHandler::RefreshDropButton() {
    HudControls* h = uiHUD.Get();
    if (!h) return;
    IDropabble* d = heldDroppable.Get();
    // The button also throws: a prop that can only be thrown (a box) must be offered it, or it never
    // leaves the hand.
    if ((d && d->CanDrop()) || CanThrow())
        h->ShowDropButton();
    else
        h->HideDropButton();
}

void PlayerInteractionHandler::Interaction(bool canDrop) {
    eng::Collider* hit = nullptr;
    // Both conditions are needed: the cast can succeed and still leave `hit` null, and it is
    // dereferenced next.
    if (!CastViewRay(hit) || !hit) return;
    eng::SceneObject& target = hit->gameObject();
    if (TryUseOn(target)) return;
    if (TryPickUp(target, *hit, canDrop)) return;
    TryAdStation(target, canDrop);
}

bool PlayerInteractionHandler::TryUseOn(eng::SceneObject& target) {
    IInteractable* interactable = target.GetComponent<IInteractable>();
    IPickable* held = heldObject.Get();
    // An empty hand is passed on as null, so the target itself decides whether it can be used
    // without an item.
    if (!interactable || !interactable->CanInteract(held)) return false;
    // Decided before the use, which may change the item's kind. An item the object does not accept
    // only met its empty-hand action and is still in the hand.
    const bool used = held && Requires(*interactable, *held);
    interactable->Interact(held);
    // An action may put another item into the hand; that one must not be forgotten here.
    const bool sameHand = heldObject.Get() == held;
    // The hand is emptied only at an end point. Holding a required item gives `used` true, so it
    // is forgotten; holding one that is not required gives `used` false with `held` set, so it
    // stays and only the button is hidden. If the action changed the hand, `sameHand` is false and
    // the new item is kept.
    if (interactable->IsInteractionEndPoint() && sameHand && (used || !held)) {
        EmptyHand();
        PlayIdle();
    } else if (HudControls* h = uiHUD.Get()) {
        h->HidePickupButton();
    }
    return true;
}

// Returns true for any pickable target, even when the hand is full and nothing changes, so the
// press never goes on to the ad station.
bool PlayerInteractionHandler::TryPickUp(eng::SceneObject& target, eng::Collider& collider, bool canDrop) {
    IPickable* pickable = target.GetComponent<IPickable>();
    if (!pickable) return false;
    if (heldObject) {
        if (!heldDroppable || !canDrop) return true;
        // The old item has to be released first, because PickItem overwrites the held references
        // and would leave it with nobody to let it go.
        Drop();
    }
    PickItem(pickable, &collider);
    return true;
}

void PlayerInteractionHandler::TryAdStation(eng::SceneObject& target, bool canDrop) {
    IInteractionAd* station = target.GetComponent<IInteractionAd>();
    if (!station || GameManager::isDayCompleted || !station->Enabled()) return;
    // A station that wants empty hands can still start on the same press: if the item may be
    // dropped, it is released and the code carries on below. Otherwise the player is told and
    // nothing starts.
    if (station->EmptyHands() && heldObject) {
        if (heldDroppable && canDrop) {
            Drop();
        } else {
            if (Toast* toast = Toast::current()) toast->Show("Drop Item To Interact", kToastSeconds, false);
            return;
        }
    }
    station->StopAdFill();
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("{}: no ads facade; the power-up station {} is not started", transform().Path(),
                          target.name);
        return;
    }
    // Read now: the station may be gone by the time the reward arrives.
    const PowerupType type = station->Type();
    auto clip = station->RewardClip();
    // Captures the type and the clip by value, and neither the station nor this component, so the
    // reward can run after both are gone.
    auto reward = [type, clip] {
        RaiseIfHeard(EventManager::Sounds::PlaySoundOneShotEnum, SoundEffect::ActionPerformed, 1.f);
        if (clip) RaiseIfHeard(EventManager::Sounds::PlaySoundOneShotClip, clip, 1.f);
        RaiseIfHeard(EventManager::Powerups::OnPowerupStart, type);
    };
    ads->ShowRewardedVideo(reward, {}, eng::Format("Powerup_{0}", game::ToString(type)));
}

// Throwing takes precedence, so an item that supports both is dropped only while its CanThrow says
// no.
void PlayerInteractionHandler::Drop() {
    if (CanThrow()) {
        Throw();
        return;
    }
    IDropabble* d = heldDroppable.Get();
    if (!d) return;
    // The item must be told before EmptyHand, which only forgets the references and sends nothing
    // to the item.
    d->OnDrop();
    PlayIdle();
    EmptyHand();
}

void PlayerInteractionHandler::Throw() {
    if (!CanThrow()) return;
    eng::Camera* cam = camera.Get();
    // Follows the camera, so looking up throws upwards; without a camera the throw goes along this
    // object's own forward direction.
    const eng::Vector3 forward = cam ? cam->transform().forward() : transform().forward();
    // The pointer needs no check here because CanThrow has just found it non-null. A forward of
    // (0, 0, 1) with a force of 10 passes (0, 0, 10).
    heldThrowable.Get()->OnThrow(forward * throwForce);
    PlayIdle();
    EmptyHand();
}

bool PlayerInteractionHandler::CanThrow() const {
    IThrowable* t = heldThrowable.Get();
    return heldObject && t && t->CanThrow();
}

void PlayerInteractionHandler::PickItem(IPickable* pickable, eng::Collider* colider) {
    if (!pickable) return;
    eng::Transform* holder = handPropHolder.Get();
    // Leaves before anything is changed, so a failed pick-up keeps the previous hand state.
    if (!holder) {
        eng::Log::Warning("{}: no hand prop holder; {} stays where it is", transform().Path(),
                          pickable->Transform().Path());
        return;
    }
    pickable->OnPickUp(*holder);
    if (HudControls* h = uiHUD.Get()) h->HidePickupButton();
    heldObject = pickable;
    // Without a collider, the contracts are looked up on the object that carries the item's own
    // transform.
    eng::SceneObject& owner = colider ? colider->gameObject() : pickable->Transform().gameObject();
    // A contract the object lacks comes back null, and storing that also clears whatever the
    // previous item left in the same slot.
    heldDroppable = owner.GetComponent<IDropabble>();
    heldUsable = owner.GetComponent<IUsable>();
    heldThrowable = owner.GetComponent<IThrowable>();
    // Must follow the assignments above, since the choice of button reads the new drop and throw
    // contracts.
    RefreshDropButton();
}

void PlayerInteractionHandler::EmptyHand() {
    heldDroppable.Reset();
    heldObject.Reset();
    heldUsable.Reset();
    heldThrowable.Reset();
    // With the references cleared, neither condition for the drop button can hold, so this hides
    // it.
    RefreshDropButton();
}

void PlayerInteractionHandler::DropCurrentInHandItem() {
    if (IDropabble* d = heldDroppable.Get()) d->OnDrop();
    EmptyHand();
}

// Null for an empty hand, and also for a held item whose object has no BasePickableObject. This is
// the answer given to the hub's held-item query.
BasePickableObject* PlayerInteractionHandler::HeldObject() const {
    IPickable* p = heldObject.Get();
    return p ? p->Transform().gameObject().GetComponent<BasePickableObject>() : nullptr;
}

void PlayerInteractionHandler::EnableHands() {
    if (eng::SceneObject* b = bothHands.Get()) b->SetActive(true);
}

void PlayerInteractionHandler::DisableHands() {
    if (eng::SceneObject* b = bothHands.Get()) b->SetActive(false);
}

void PlayerInteractionHandler::SetRADInteraction(bool state) {
    if (HudControls* h = uiHUD.Get()) h->SetRADInteraction(state);
}

void PlayerInteractionHandler::OnTaskActivated(std::shared_ptr<Task> /*task*/) {
    if (heldObject) StartRoutine(ReportHeldItemAfterActivation());
}

// The hand is read after the wait and not before it, so an item released in the meantime is not
// reported and one swapped in is reported instead.
eng::Routine PlayerInteractionHandler::ReportHeldItemAfterActivation() {
    co_await eng::RealSeconds(kAlreadyPickedDelay);
    if (IPickable* p = heldObject.Get())
        RaiseIfHeard(EventManager::Interactions::ItemAlreadyPickedEvent, p->ItemType());
}

// Only the set-up fields are registered; the held contracts and the highlight are run-time state.
// The defaults repeat the header's initialisers, so a change to one needs the same change in the
// other.
void PlayerInteractionHandler::Reflect(eng::FieldTable<PlayerInteractionHandler>& f) {
    f.Add("camera", &PlayerInteractionHandler::camera)
        .Add("bothHands", &PlayerInteractionHandler::bothHands)
        .Add("hand", &PlayerInteractionHandler::hand)
        .Add("handPropHolder", &PlayerInteractionHandler::handPropHolder)
        .Add("interactableLayer", &PlayerInteractionHandler::interactableLayer,
             static_cast<int>(eng::kDefaultRaycastLayers))
        .Add("uiHUD", &PlayerInteractionHandler::uiHUD)
        .Add("pickupRange", &PlayerInteractionHandler::pickupRange, 3.f)
        .Add("throwForce", &PlayerInteractionHandler::throwForce, 10.f);
}

}  // namespace game
