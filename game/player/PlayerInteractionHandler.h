#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/interaction/InteractionContracts.h"
#include "game/player/PlayerInteractionContractRef.h"

namespace eng {
class Camera;
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BasePickableObject;
class Task;
class HudControls;

/// The player's hands: each frame one ray from the centre of the view drives the highlight, the name
/// prompt, the crosshair and the HUD's buttons; the HUD's presses use, pick up, drop or throw. World
/// objects are reached only through the interaction contracts, and at most one item is held.
class PlayerInteractionHandler : public eng::Behaviour {
public:
    /// The first-person camera; the ray starts at the centre of its view.
    eng::Ref<eng::Camera> camera;
    /// The visible arms, shown and hidden as a whole.
    eng::Ref<eng::SceneObject> bothHands;
    eng::Ref<eng::Transform> hand;
    /// Where a picked item is attached.
    eng::Ref<eng::Transform> handPropHolder;
    /// Layers the ray can hit.
    int interactableLayer = static_cast<int>(eng::kDefaultRaycastLayers);
    /// The in-play HUD; the scene's one is used when this is not set.
    eng::Ref<HudControls> uiHUD;
    float pickupRange = 3.f;
    /// Impulse magnitude of a throw.
    float throwForce = 10.f;

    // The held item and its contracts, set and cleared together.
    ContractRef<IDropabble> heldDroppable;
    ContractRef<IPickable> heldObject;
    ContractRef<IUsable> heldUsable;
    ContractRef<IThrowable> heldThrowable;
    ContractRef<IHighlight> currentHighlighted;
    /// The per-frame ray runs only while set; the HUD's presses work either way.
    bool interactionAllowed = true;

    /// `canDrop` is true from the main interact button: it may drop a held item to pick another.
    void Interaction(bool canDrop);
    /// Throws the held item when it can be thrown, else drops it.
    void Drop();
    void Throw();
    /// Puts an item straight into the hand; the contracts are taken from the collider's object.
    void PickItem(IPickable* pickable, eng::Collider* colider);
    /// Forgets the held item without moving it: whoever calls this has placed or consumed it.
    void EmptyHand();
    /// Drops the held item without throwing or animating it.
    void DropCurrentInHandItem();

    BasePickableObject* HeldObject() const;
    IPickable* GetCurrentHeldObj() const { return heldObject.Get(); }
    bool CanPickUp() const { return !heldObject; }
    bool CanDrop() const { return static_cast<bool>(heldDroppable); }
    bool CanUse() const { return heldObject && heldUsable; }
    bool CanThrow() const;

    void EnableHands();
    void DisableHands();
    void EnableInteraction() { interactionAllowed = true; }
    void DisableInteraction() { interactionAllowed = false; }
    eng::Camera* CameraRefrence() const { return camera.Get(); }
    void SetRADInteraction(bool state);
    void ShowBuildCustomizationButton() {}

    static void Reflect(eng::FieldTable<PlayerInteractionHandler>& f);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Sets `hit` to the first collider on the centre ray (null for none); false without a camera.
    bool CastViewRay(eng::Collider*& hit);
    void HandleHighlight(eng::SceneObject& target);
    void EndHighlight();
    void HandleInteractionUI(eng::SceneObject& target);
    void ShowInteractionButtons(bool show);
    void RefreshDropButton();
    bool TryUseOn(eng::SceneObject& target);
    bool TryPickUp(eng::SceneObject& target, eng::Collider& collider, bool canDrop);
    void TryAdStation(eng::SceneObject& target, bool canDrop);
    void OnTaskActivated(std::shared_ptr<Task> task);
    eng::Routine ReportHeldItemAfterActivation();
    void FindHud();
    void HookHub(bool attach);
    void HookHud(bool attach);

    bool _warnedNoCamera = false;
    // The HUD whose presses are attached, so the same one is detached even if the field changes.
    eng::Ref<HudControls> _hookedHud;
};

}  // namespace game
