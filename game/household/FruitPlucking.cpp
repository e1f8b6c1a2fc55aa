/*
 * Runs the player's visit to the apple tree, from the tap on the tree to the return to the ground.
 * IdleInteraction locks the controls and climbs, Climbed opens the panel and shows the pointer,
 * and closing the panel starts ClimbDown, which undoes the locks in stages. The steps are chained
 * through tween completions, and each looks the tree up again because it may be gone. _inTree
 * spans the whole visit, and itemClicked records whether the tutorial pointer was already
 * dismissed. The static events link the tree, the fruits and the bucket.
 */
#include "game/household/FruitPlucking.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/household/FruitBasket.h"
#include "game/household/TaskHooks.h"

namespace game {

void FruitPlucking::OnEnable() {
    HouseholdInteractable::OnEnable();
    _availableFruits = static_cast<int>(_fruits.size());
    // The bucket listens to the same click event; here it just dismisses the pointer.
    onFruitClick.Attach(this, &FruitPlucking::HidePointer);
    onFruitPluck.Attach(this, &FruitPlucking::UpdateFruitCount);
    onPanelClose.Attach(this, &FruitPlucking::ClimbDown);
}

void FruitPlucking::OnDisable() {
    onFruitClick.Detach(this, &FruitPlucking::HidePointer);
    onFruitPluck.Detach(this, &FruitPlucking::UpdateFruitCount);
    onPanelClose.Detach(this, &FruitPlucking::ClimbDown);
    HouseholdInteractable::OnDisable();
}

bool FruitPlucking::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepTargets(task, InteractionTarget::AppleTree);
}

void FruitPlucking::Arm(const Task& /*task*/) {
    // Bucket and fruits are reset together: emptying the bucket alone would leave the plucked
    // fruits inside it with their colliders off.
    if (FruitBasket* bucket = _bucket.Get()) bucket->ResetObject();
    for (auto& fruit : _fruits)
        if (PluckableFruit* f = fruit.Get()) f->ResetItem();
    _availableFruits = static_cast<int>(_fruits.size());
}

void FruitPlucking::IdleInteraction(IPickable* pickable) {
    BaseInteractable::IdleInteraction(pickable);
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* player = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    // _inTree also covers the climb and the way down, so another tap during the animations cannot
    // start a second visit.
    if (!player || !pluckPos || _inTree) return;
    _inTree = true;
    itemClicked = false;
    eng::WaypointIndicator::HideAll();
    EventManager::UI::HideHUD.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::InputEvents::DisableMovement.Raise();
    // Movement has just been cut off, so the walk animation is told to stop as well.
    EventManager::PlayerAnimations::IsMoving.Raise(false);
    _player = player;
    _plyrCam = player->mainCamera;
    eng::Transform& root = player->transform();
    eng::Vector3 foot = root.position();
    if (eng::SceneObject* marker = _particles.Get()) {
        // Just x and z come from the marker; the height stays the player's own. A player at (1, 0,
        // 1) with the marker at (4, 2, 5) steps to (4, 0, 5).
        foot.x = marker->transform().position().x;
        foot.z = marker->transform().position().z;
    }
    eng::Ref<FruitPlucking> self(this);
    eng::DOMove(root, foot, kStepSeconds).OnComplete([self] {
        FruitPlucking* tree = self.Get();
        PlayerReferenceManager* p = tree ? tree->_player.Get() : nullptr;
        eng::Transform* pose = tree ? tree->pluckPos.Get() : nullptr;
        if (!p || !pose) return;
        eng::Transform& r = p->transform();
        // Saved after the step to the marker and before the climb, so ClimbDown returns the player
        // to the foot of the tree and not to where the tap happened.
        tree->playerPos = r.position();
        tree->playerRot = r.localEulerAngles();
        eng::DOLocalRotate(r, pose->eulerAngles(), kStepSeconds);
        eng::DOMove(r, pose->position(), kClimbSeconds).OnComplete([self] {
            if (FruitPlucking* t = self.Get()) t->Climbed();
        });
        // The raycaster lets taps reach the fruits' colliders through the camera. It is kept so
        // that ClimbDown can remove it, leaving none behind for the next visit.
        if (eng::Camera* cam = tree->_plyrCam.Get())
            tree->_raycaster = cam->gameObject().AddComponent<eng::PhysicsRaycaster>();
    });
}

void FruitPlucking::Climbed() {
    eng::Ref<FruitPlucking> self(this);
    // The pointer waits until the camera is level, because the fruit's viewport position is taken
    // from the final view; measured earlier, it would point beside the fruit.
    if (eng::Camera* cam = _plyrCam.Get())
        eng::DOLocalRotate(cam->transform(), {0.f, 0.f, 0.f}, kStepSeconds).OnComplete([self] {
            FruitPlucking* tree = self.Get();
            eng::Camera* c = tree ? tree->_plyrCam.Get() : nullptr;
            PluckableFruit* first = tree && !tree->_fruits.empty() ? tree->_fruits.front().Get() : nullptr;
            if (!c || !first) return;
            const eng::Vector3 v = c->WorldToViewportPoint(first->transform().position());
            EventManager::TutorialOnboarding::ShowPointer3D.Raise({v.x, v.y});
        });
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_FruitsPlucking, CanvasType::ScreenSpace);
    // A tree with too few fruits left reports the picking as done straight away, so the player is
    // not left waiting for fruits that are not there.
    if (_availableFruits <= kFewFruitsLeft) onFruitsCollected.Raise();
}

void FruitPlucking::HidePointer(PluckableFruit* /*fruit*/) {
    // Just the first fruit tapped in a visit hides the pointer; IdleInteraction clears the flag
    // for the next one.
    if (itemClicked) return;
    EventManager::TutorialOnboarding::HidePointer.Raise();
    itemClicked = true;
}

void FruitPlucking::ClimbDown() {
    if (!_inTree) return;
    // The panel can be closed without a fruit having been tapped, and then the pointer is still
    // showing.
    if (!itemClicked) EventManager::TutorialOnboarding::HidePointer.Raise();
    if (eng::PhysicsRaycaster* ray = _raycaster.Get()) world().Destroy(ray);
    _raycaster = nullptr;
    PlayerReferenceManager* p = _player.Get();
    // With no player to bring down, the flag is cleared at once so that the tree can be used
    // again.
    if (!p) {
        _inTree = false;
        return;
    }
    eng::Ref<FruitPlucking> self(this);
    eng::DOMove(p->transform(), playerPos, kDownSeconds).OnComplete([self] {
        FruitPlucking* tree = self.Get();
        PlayerReferenceManager* player = tree ? tree->_player.Get() : nullptr;
        if (!player) return;
        eng::WaypointIndicator::ShowAll();
        EventManager::UI::ShowHUD.Raise();
        EventManager::InputEvents::EnableInput.Raise();
        // Input returns on the ground, but movement waits for this turn to end, so walking cannot
        // disturb the rotation being restored.
        eng::DOLocalRotate(player->transform(), tree->playerRot, kStepSeconds).OnComplete([self] {
            FruitPlucking* t = self.Get();
            if (!t) return;
            t->_inTree = false;
            EventManager::InputEvents::EnableMovement.Raise();
            // Reported last, when the player is free again and _inTree is down, so a listener may
            // start another visit.
            EventManager::Interactions::ItemUseEvent.Raise(ItemType::FruitsBucket,
                                                           InteractionTarget::AppleTree);
        });
    });
}

void FruitPlucking::Reflect(eng::FieldTable<FruitPlucking>& f) {
    f.Add("pluckPos", &FruitPlucking::pluckPos)
        .Add("_bucket", &FruitPlucking::_bucket)
        .Add("_fruits", &FruitPlucking::_fruits)
        .Add("_particles", &FruitPlucking::_particles);
}

}  // namespace game
