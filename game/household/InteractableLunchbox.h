#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/household/HouseholdInteractable.h"
#include "game/interaction/ItemType.h"

namespace eng {
class Collider;
class PhysicsRaycaster;
class Renderer;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Ingredient;

/// The packed lunch: shown while its task is on; a tap moves the view close, opens the lid, and the
/// ingredients are tapped in order into the box; then the lid closes and the finished lunchbox is put
/// into the hand. Handing it over starts a reset of the whole set 10 s later.
class InteractableLunchbox : public HouseholdInteractable {
public:
    static constexpr float kCameraInSeconds = 0.5f;
    static constexpr float kCameraOutSeconds = 0.7f;
    static constexpr float kLidSeconds = 0.5f;
    static constexpr float kLidLift = 0.2f;
    static constexpr float kResetSeconds = 10.f;

    eng::Ref<eng::Transform> _cameraPosition;
    eng::Ref<eng::Transform> _lunchboxLid;
    eng::Ref<eng::Transform> _lidOpenTransform;
    eng::Ref<eng::Transform> _lidCloseTransform;
    eng::Ref<eng::SceneObject> _plates;
    eng::Ref<eng::Transform> _lunchbox;
    eng::Ref<eng::Collider> _lunchboxCollider;
    std::vector<eng::Ref<eng::Renderer>> _lunboxRenderers;
    eng::Ref<eng::SceneObject> _sandwitch;
    /// In the order they must be tapped.
    std::vector<eng::Ref<Ingredient>> _ingredients;

    InteractableLunchbox() { hooksTasks = true; }

    void IdleInteraction(IPickable* pickable) override;
    void StartInteract();
    void ShowLunchbox() { SetLunchboxShown(true); }
    void HideLunchbox() { SetLunchboxShown(false); }
    void ResetInteractable();
    int itemIndex() const { return _itemIndex; }
    bool running() const { return _running; }

    static void Reflect(eng::FieldTable<InteractableLunchbox>& f);

protected:
    void Start() override;
    void OnDisable() override;
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void Disarm() override;

private:
    void Show();
    void Hide();
    void SetLunchboxShown(bool on);
    eng::TweenHandle MoveLid(eng::Transform* pose);
    void OnIngredientPlaced();
    void OnSandwitchComplete();
    void HandOver();
    void OnLunchboxUse(ItemType itemType, InteractionTarget interactionTarget);
    void EnableSelf(bool on);

    eng::Ref<eng::Transform> _camera;
    eng::Vector3 _prevCameraPosition{0.f};
    eng::Vector3 _prevCameraRotation{0.f};
    eng::Vector3 _prevLunchboxPosition{0.f};
    eng::Vector3 _prevLunchboxRotation{0.f};
    eng::Vector3 _prevLunchboxScale{1.f};
    eng::Ref<eng::PhysicsRaycaster> _raycaster;
    int _itemIndex = 0;
    bool _running = false;
    bool _listening = false;
};

}  // namespace game
