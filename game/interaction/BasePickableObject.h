#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/AreaName.h"
#include "game/framework/MinorTransform.h"
#include "game/interaction/ExperienceType.h"
#include "game/interaction/HintOutline.h"
#include "game/interaction/InteractionFwd.h"
#include "game/interaction/ItemType.h"
#include "game/interaction/PickableItemData.h"

namespace eng {
class Renderer;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Base of every prop the hand can hold. It remembers its authored place, rides in the hand with
/// per-kind offsets, falls and flies with physics, and goes home 15 s after it was let go unless it
/// was picked up again. It declares no contract itself: each prop class declares the ones it honours.
class BasePickableObject : public eng::Behaviour {
public:
    /// OnPickup or OnDrop makes that moment award experience.
    ExperienceType experienceObj = ExperienceType::None;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::Collider> collider;
    eng::Ref<eng::Outline> outline;
    /// Shared between props of a kind until a kind change gives this prop its own copy.
    std::shared_ptr<PickableItemData> pickableData;
    /// Layer used while the prop is in the hand.
    std::string inHandLayer = "HandsProps";
    eng::Ref<eng::WaypointIndicator> waypointIndicator;
    /// Let go and waiting for its return.
    bool isDropped = false;
    /// The prop is also the baby's interactable; the two share the main-outline flag.
    bool isBaby = false;
    bool isShowingMainOutline = false;
    /// Home area whose visibility lists hold the prop's renderers.
    AreaName defaultArea = AreaName::LivingRoom_1;

    virtual eng::Transform& Transform() { return transform(); }
    virtual std::string Name() { return gameObject().name; }
    virtual game::ItemType ItemType() { return pickableData ? pickableData->itemType : game::ItemType::None; }
    virtual bool CanDrop() { return _canDrop; }
    virtual void SetCanDrop(bool value) { _canDrop = value; }

    virtual void OnPickUp(eng::Transform& hand);
    virtual void OnDrop();
    virtual void OnThrow(eng::Vector3 force);
    virtual void OnUse();
    virtual void ChangeItemType(game::ItemType itemType);
    virtual void OnHighlightStart();
    virtual void OnHighlightEnd();
    virtual void ResetObject();

    void EnableWaypoint();
    void DisableWaypoint();
    std::shared_ptr<PickableItemData>& GetPickableItemData() { return pickableData; }
    void SetKinematic(bool kinematic);
    void ResetScale();
    void ResetPosition();
    void ResetPhysics();
    void SetLayer();
    void ResetLayer();
    /// Lifts a prop let go inside furniture onto the first surface above its bottom.
    void SetDownOnSurface();

    /// Between a pick-up and the next drop, throw, use or return.
    bool IsInHand() const { return _inHand; }
    /// The kind the prop was placed in the level as, before any washing, ironing or filling; None
    /// until it first wakes.
    game::ItemType authoredKind() const { return _authoredKind; }
    bool IsDistanceCheckRunning() const { return _hint.IsChecking(); }
    /// Seconds from a drop or throw to the return.
    float resetWaitTimer() const { return _resetWaitTimer; }

    static void Reflect(eng::FieldTable<BasePickableObject>& f);

protected:
    /// The creation hook: finds its parts and remembers the authored place.
    void Awake() override;
    void Start() override;
    /// Switches this prop to a private copy of its data with the new kind; the shared asset is untouched.
    void ReplaceKind(game::ItemType itemType);
    /// For props with a let-go of their own: the hand no longer holds it, and a late attach is off.
    void LeaveHand();
    /// Starts the 15 s return, replacing a pending one.
    void StartReturnTimer();
    void CancelReturnTimer();
    /// Every mesh renderer under the prop, inactive children too.
    std::vector<eng::Renderer*> Renderers() const;
    /// The authored local scale.
    eng::Vector3 authoredScale() const { return _minorTransform.scale; }
    eng::Transform* authoredParent() const { return _parentTransform.Get(); }

private:
    void ReturnTimerElapsed();
    eng::Routine AttachNextFrame(eng::Ref<eng::Transform> hand, uint64_t pickUp);
    void PutOnLayer(int layer);

    int _layerMask = 0;
    game::ItemType _authoredKind = game::ItemType::None;
    eng::Ref<eng::Transform> _parentTransform;
    /// The authored pose: world position, world rotation in positive Euler degrees, local scale.
    MinorTransform _minorTransform;
    float _resetWaitTimer = 15.f;
    // The hint keeps the outline's width; the main colour comes back with the next main highlight.
    HintOutline _hint;
    eng::Ref<BaseInteractable> _interactableBaby;
    bool _canDrop = true;
    bool _inHand = false;
    // Bumped by every pick-up, drop, use and return, so a late attach knows the hand lost the prop.
    uint64_t _handOver = 0;
};

}  // namespace game
