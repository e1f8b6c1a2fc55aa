/*
 * Swaps pet models in and out under two parents: the controller's transform for the pet in the
 * scene and customizationPetParent for the preview. Requests arrive as EventManager::Pet events,
 * which are attached while the component is enabled. A gameplay swap stops the AI, destroys the
 * old model, creates the new one, hands its animator to the controller, warps controller and agent
 * into place and starts the AI again. The power-up pet takes its AI back only after a tweened show
 * and a delay. Both parents are references that may be null, so they are read afresh in each call.
 */
#include "game/rewards/PetManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/ParticlesManager.h"
#include "game/framework/UtilityClass.h"
#include "game/player/PlayerLook.h"
#include "game/progression/PetController.h"
#include "game/rewards/CustomizationItemSO.h"

namespace game {

namespace {

// A layer belongs to a single object and is not inherited, so the whole hierarchy is walked.
void SetLayerRecursively(eng::SceneObject& o, int layer) {
    o.SetLayer(layer);
    for (eng::Transform* child : o.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

// Destroyed at the end of the frame; last child first.
void DestroyChildren(eng::Transform& parent) {
    // Counting down keeps the remaining indices valid even if a child were to leave the list
    // during the loop.
    for (int i = parent.childCount(); i-- > 0;)
        if (eng::Transform* child = parent.GetChild(i)) eng::World::Current().Destroy(&child->gameObject());
}

// Moves the transform and, when there is one, the nav agent to the same point, so that the two
// agree on where the pet stands.
void WarpAgent(PetController& controller, eng::Vector3 position) {
    controller.transform().SetPosition(position);
    if (eng::NavMeshAgent* agent = controller.Agent()) agent->Warp(position);
}

}  // namespace

void PetManager::OnEnable() {
    EventManager::Pet::InstantiateGameplayPet.Attach(this, &PetManager::InstantiateGameplayPet);
    EventManager::Pet::InstantiateCustomizationPet.Attach(this, &PetManager::InstantiateCustomizationPet);
    EventManager::Pet::InstantiateGameplayrAdPet.Attach(this, &PetManager::InstantiateGameplayrAdPet);
    EventManager::Pet::RecallPet.Attach(this, &PetManager::MoveToPosition);
    EventManager::Pet::EnablePetMovement.Attach(this, &PetManager::EnableMovement);
    EventManager::Pet::GetCurrentPet.Attach(this, &PetManager::GetCurrentPet);
}

// Mirrors OnEnable pair by pair. The events hold this object's address, so a handler added there
// needs its Detach here.
void PetManager::OnDisable() {
    EventManager::Pet::InstantiateGameplayPet.Detach(this, &PetManager::InstantiateGameplayPet);
    EventManager::Pet::InstantiateCustomizationPet.Detach(this, &PetManager::InstantiateCustomizationPet);
    EventManager::Pet::InstantiateGameplayrAdPet.Detach(this, &PetManager::InstantiateGameplayrAdPet);
    EventManager::Pet::RecallPet.Detach(this, &PetManager::MoveToPosition);
    EventManager::Pet::EnablePetMovement.Detach(this, &PetManager::EnableMovement);
    EventManager::Pet::GetCurrentPet.Detach(this, &PetManager::GetCurrentPet);
}

// Null entries are skipped and the search ends at the first Selected item. The request goes out as
// an event and comes back through the handler that OnEnable attached.
void PetManager::Start() {
    if (!canInstantiateInGameplay) return;
    for (const auto& pet : petsData)
        if (pet && UtilityClass::GetItemState(pet->itemId) == ItemState::Selected) {
            EventManager::Pet::InstantiateGameplayPet.Raise(pet->itemId);
            return;
        }
}

// Clears every child of the controller, so nothing but pet models should be parented there. The AI
// is stopped before its model goes. In a scene without gameplay pets this does nothing.
void PetManager::DeleteGameplayPet() {
    if (!canInstantiateInGameplay) return;
    PetController* controller = petController.Get();
    if (!controller) return;
    controller->DisableAI();
    controller->TransitionToEmptyState();
    DestroyChildren(controller->transform());
}

eng::SceneObject* PetManager::PlaceGameplayModel(const std::string& resource) {
    PetController* controller = petController.Get();
    if (!controller) {
        eng::Log::Warning("PetManager: no pet controller for \"{}\"", resource);
        return nullptr;
    }
    // Has to come before the new model is created: the sweep takes all children, and afterwards it
    // would take the new one too. Callers check that the resource exists first, because from here
    // on the old pet is gone.
    DeleteGameplayPet();
    eng::SceneObject* model = eng::Resources::Instantiate(resource, &controller->transform());
    if (!model) return nullptr;
    // The controller drives whichever animator is set here. A model without one leaves the
    // reference empty, and GetCurrentPet then returns null.
    controller->Animator = eng::Ref<eng::Animator>(model->GetComponentInChildren<eng::Animator>());
    return model;
}

void PetManager::InstantiateGameplayPet(const std::string& petName) {
    if (!canInstantiateInGameplay) return;
    // An item id "Dog" gives "Customization/Dog".
    const std::string resource = ModelFolder + petName;
    // Ids of items that are no pet end here, and the current pet stays.
    if (!eng::Resources::Exists(resource)) return;
    eng::SceneObject* model = PlaceGameplayModel(resource);
    PetController* controller = petController.Get();
    if (!model || !controller) return;
    // The ground point is worked out from the new model, but it is the controller that moves
    // there, carrying the model along as its child. Zeroing the local position afterwards seats
    // the model exactly on the controller.
    eng::Vector3 at = UtilityClass::DropOnValidGround(model->transform(), 1.f);
    WarpAgent(*controller, at);
    model->transform().SetLocalPosition(eng::Vector3{0.f});
    model->transform().SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
    controller->EnableAI();
}

void PetManager::InstantiateCustomizationPet(const std::string& petName) {
    eng::Transform* parent = customizationPetParent.Get();
    if (!parent) {
        eng::Log::Info("Pet Doesn't Exist -> {}", petName);
        return;
    }
    // The old preview goes even when no new one follows.
    DestroyChildren(*parent);
    const std::string resource = ModelFolder + petName;
    eng::SceneObject* model =
        eng::Resources::Exists(resource) ? eng::Resources::Instantiate(resource, parent) : nullptr;
    if (!model) {
        eng::Log::Info("Pet Doesn't Exist -> {}", petName);
        return;
    }
    model->transform().SetLocalPosition(eng::Vector3{0.f});
    model->transform().SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
    // Done after the model is complete, so that its nested parts get the preview layer as well.
    SetLayerRecursively(*model, eng::Layers::NameToLayer(PreviewLayer));
}

// Unlike InstantiateGameplayPet this also works where canInstantiateInGameplay is false. The pet
// appears at the target's position, with no search for ground. The order is: place the model, lock
// the controls, turn the player, play the show, give the controls back and finally let the pet
// roam.
void PetManager::InstantiateGameplayrAdPet(const std::string& petName, eng::Transform* transformTarget) {
    const std::string resource = ModelFolder + petName;
    if (!eng::Resources::Exists(resource) || !transformTarget) return;
    PetController* controller = petController.Get();
    eng::SceneObject* model = nullptr;
    if (canInstantiateInGameplay) {
        model = PlaceGameplayModel(resource);
    } else if (controller) {
        // A scene without gameplay pets keeps what it has and only adds the visitor.
        model = eng::Resources::Instantiate(resource, &controller->transform());
        if (model)
            controller->Animator = eng::Ref<eng::Animator>(model->GetComponentInChildren<eng::Animator>());
    }
    if (!model || !controller) return;
    WarpAgent(*controller, transformTarget->position());
    eng::Transform& t = model->transform();
    t.SetLocalPosition(eng::Vector3{0.f});
    t.SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});

    EventManager::InputEvents::DisableInput.Raise();
    EventManager::UI::HideInteractionUI.Raise();
    // Aims one unit above the model's origin. The show has not begun yet, so this is the resting
    // position.
    PlayerLook::LookAtTarget(t.position() + eng::Vector3{0.f, 1.f, 0.f}, 0.1f);

    t.SetLocalScale(eng::Vector3{0.f});
    // The callbacks run seconds later, when the manager or the model may be gone. They therefore
    // hold references that are checked on use, not raw pointers.
    eng::Ref<PetManager> self(this);
    eng::Ref<eng::Transform> pet(&t);
    eng::SequenceHandle show = eng::Tween::Sequence();
    // From 0 to 0.5 s the pet rises 0.3 and grows from 0 to full size, from 0.5 to 1.5 s it makes
    // one full turn, and from 1.5 to 2 s it sinks by 0.3, which brings it back to local height 0.
    // The relative moves must stay equal and opposite, or the pet would end off its controller.
    show.SetTarget(t)
        .Append(eng::DOLocalMoveY(t, 0.3f, 0.5f).SetRelative())
        .Join(eng::DOScale(t, 1.f, 0.5f).SetEase(eng::Ease::OutBack))
        .Append(eng::DOLocalRotate(t, eng::Vector3{0.f, 360.f, 0.f}, 1.f, eng::RotateMode::LocalAxisAdd))
        .Append(eng::DOLocalMoveY(t, -0.3f, 0.5f).SetRelative())
        .AppendCallback([self, pet] {
            PetManager* manager = self.Get();
            eng::Transform* model = pet.Get();
            if (!manager || !model) return;
            // The input and interaction UI switched off before the show come back through this
            // look's callback, not when the sequence itself ends.
            PlayerLook::LookAtTarget(model->position(), 0.1f, [] {
                EventManager::InputEvents::EnableInput.Raise();
                EventManager::UI::ShowInteractionUI.Raise();
            });
        })
        .OnComplete([self] {
            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Dog, 1.f);
            // With the 2 s show before it, the pet starts to roam about 5 s after it appeared.
            eng::Tween::DelayedCall(3.f, [self] {
                if (PetManager* manager = self.Get()) manager->EnablePet();
            });
        });
    if (ParticlesManager* particles = ParticlesManager::Instance())
        particles->Play(ParticleType::ConfettiCircle);
}

void PetManager::EnablePet() {
    if (PetController* controller = petController.Get()) controller->EnableAI();
}

// The AI is stopped first so that it does not walk the pet away from the target. It stays off
// until something such as EnableMovement starts it again, and that call also warps the nav agent.
void PetManager::MoveToPosition(eng::Transform* target) {
    PetController* controller = petController.Get();
    if (!controller || !target) return;
    controller->DisableAI();
    controller->transform().SetPosition(target->position());
    controller->transform().SetRotation(target->rotation());
}

void PetManager::EnableMovement() {
    PetController* controller = petController.Get();
    if (!controller) return;
    eng::Vector3 at = UtilityClass::DropOnValidGround(controller->transform(), 1.f);
    WarpAgent(*controller, at);
    controller->EnableAI();
}

// The model is found through its animator, so the result is the object that carries the animator,
// which may sit below the model's root.
eng::SceneObject* PetManager::GetCurrentPet() const {
    PetController* controller = petController.Get();
    eng::Animator* animator = controller ? controller->Animator.Get() : nullptr;
    return animator ? &animator->gameObject() : nullptr;
}

void PetManager::Reflect(eng::FieldTable<PetManager>& f) {
    f.Add("petsData", &PetManager::petsData)
        .Add("customizationPetParent", &PetManager::customizationPetParent)
        .Add("petController", &PetManager::petController)
        .Add("canInstantiateInGameplay", &PetManager::canInstantiateInGameplay, true);
}

}  // namespace game
