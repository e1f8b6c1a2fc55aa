/*
 * Runs a pet-washing activity from the moment its task arms the spot until the player gets control
 * back. Arming shows the zone and calls the pet; entering the trigger leads to StartWashing, which
 * takes input away, dirties the pet and flies the camera in. InputRoutine then turns the held
 * pointer into hose movement and washing steps each frame, until UpdateWash finds the dirt gone
 * and calls FinishWashing. Delayed calls carry the rest: Report closes the panel, and only when
 * ResetCamera has flown back are the pet's material, hands and input restored. The _washing flag
 * spans the whole run and blocks a second start, while _finished ends just the washing part.
 */
#include "game/household/InteractablePetWashing.h"

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UtilityClass.h"
#include "game/household/TaskHooks.h"
#include "game/household/UI_PetWashing.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/school/PrimaryPointer.h"

namespace game {

namespace {

constexpr float kWasherScaleSeconds = 0.5f;
constexpr float kDirtFadeSeconds = 1.f;
constexpr float kPetAnimFade = 0.25f;
constexpr float kCameraBackSeconds = 0.5f;
constexpr float kSpinDelay = 1.f;
constexpr float kSpinStep = 0.2f;
constexpr float kHop = 0.2f;
constexpr float kHopUpSeconds = 1.f;
constexpr float kHopDownDelay = 1.f;
constexpr float kHopDownSeconds = 0.5f;

bool Owned(ItemState s) {
    return s == ItemState::Selected || s == ItemState::Unlocked || s == ItemState::Default;
}

// Pet models carry plain mesh renderers; a skinned one wins where a model has it.
eng::Renderer* PetBody(eng::SceneObject& pet) {
    if (auto* skinned = pet.GetComponentInChildren<eng::SkinnedMeshRenderer>()) return skinned;
    return pet.GetComponentInChildren<eng::Renderer>();
}

// Gives null when the body is not skinned and has no mesh filter on its own object.
std::shared_ptr<const eng::Mesh> MeshOf(eng::Renderer& body) {
    if (auto* skinned = dynamic_cast<eng::SkinnedMeshRenderer*>(&body)) return skinned->sharedMesh;
    if (auto* filter = body.gameObject().GetComponent<eng::MeshFilter>()) return filter->sharedMesh();
    return nullptr;
}

// SetPetDirty switches this collider off for the wash and FinishWashing switches it on again; null
// if the pet has no parent or the parent no collider.
eng::Collider* ParentCollider(eng::SceneObject& pet) {
    eng::Transform* parent = pet.transform().parent();
    return parent ? parent->gameObject().GetComponent<eng::Collider>() : nullptr;
}

}  // namespace

// One pass finds both answers: a selected pet returns at once, while the first owned one is only
// remembered. For states Unlocked, Default, Selected the result is 2; for Unlocked, Default it is
// 0. Null entries are skipped, but the fallback 0 may still point at one, which is why CallPet
// tests the entry again.
int InteractablePetWashing::PickPet(const std::vector<std::shared_ptr<CustomizationItemSO>>& pets) {
    if (pets.empty()) return -1;
    int owned = -1;
    for (size_t i = 0; i < pets.size(); ++i) {
        if (!pets[i]) continue;
        const ItemState state = UtilityClass::GetItemState(pets[i]->itemId);
        if (state == ItemState::Selected) return static_cast<int>(i);
        if (owned < 0 && Owned(state)) owned = static_cast<int>(i);
    }
    return owned >= 0 ? owned : 0;
}

void InteractablePetWashing::Start() {
    HouseholdInteractable::Start();
    if (eng::Camera* cam = washingCam.Get()) {
        // The placed pose is the end point of the flight in. It has to be saved here because
        // SetupCamera moves this camera to the player's view before each flight.
        _camPosition = cam->transform().position();
        _camEuler = cam->transform().eulerAngles();
        _camFov = cam->fieldOfView;
    }
}

bool InteractablePetWashing::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepTargets(task, interactableType);
}

void InteractablePetWashing::Arm(const Task& /*task*/) {
    EnableInteraction();
}

// Undoes what the last wash left behind: the decal is opaque again, and the trigger and zone that
// StartWashing switched off are back on.
void InteractablePetWashing::EnableInteraction() {
    SetDirtAlpha(1.f);
    if (eng::Collider* t = trigger.Get()) t->SetEnabled(true);
    if (eng::SceneObject* z = zone.Get()) z->SetActive(true);
    CallPet();
}

// Runs when the spot is armed and again when washing starts, so a pet selected in between is the
// one that gets washed.
void InteractablePetWashing::CallPet() {
    const int index = PickPet(petsData);
    if (index < 0 || !petsData[static_cast<size_t>(index)]) return;
    EventManager::Pet::InstantiateGameplayPet.Raise(petsData[static_cast<size_t>(index)]->itemId);
    // SetPetDirty uses this index to pick the overlay, so dirtyMaterials must be in the same order
    // as petsData.
    selectedPetIndex = index;
    EventManager::Pet::RecallPet.Raise(petPosition.Get());
}

void InteractablePetWashing::OnTriggerEnter(eng::Collider& other) {
    if (_washing || !other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    // An enabled trigger means the spot is armed; contacts that arrive while it is off are
    // ignored.
    if (eng::Collider* t = trigger.Get(); !t || !t->enabled()) return;
    Interact(nullptr);
}

void InteractablePetWashing::IdleInteraction(IPickable* pickable) {
    if (_washing) return;
    BaseInteractable::IdleInteraction(pickable);
    StartWashing();
}

void InteractablePetWashing::StartWashing() {
    _washing = true;
    _finished = false;
    eng::WaypointIndicator::HideAll();
    EventManager::UI::HideHUD.Raise();
    EventManager::Tasks::DisableReminder.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    if (eng::SceneObject* z = zone.Get()) z->SetActive(false);
    if (eng::Collider* t = trigger.Get()) t->SetEnabled(false);
    // Must come before SetPetDirty, which asks for the current pet and reads the index chosen
    // here.
    CallPet();
    washProgress = 0.f;
    SetPetDirty();
    if (!_pet) {
        // Nothing to wash would hold the player here for good.
        ActivityCameraPose untouched;
        ActivityHandBack::Abandon("InteractablePetWashing", "the gameplay pet", untouched, true);
        _washing = false;
        return;
    }
    eng::Ref<InteractablePetWashing> self(this);
    // The hose, panel and input loop wait for the end of the flight, so nothing can be sprayed
    // while the view is still moving. Without both cameras this callback runs at once.
    SetupCamera([self] {
        InteractablePetWashing* w = self.Get();
        if (!w) return;
        if (eng::SceneObject* hose = w->washerObj.Get()) {
            hose->SetActive(true);
            eng::DOScale(hose->transform(), 1.f, kWasherScaleSeconds).SetTarget(hose->transform());
        }
        if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
        eng::SceneObject* panel =
            EventManager::UI::OpenPanel.Raise(UIPanels::UI_PetWashing, CanvasType::ScreenSpace)
                .value_or(nullptr);
        w->uiPanel = eng::Ref<UI_PetWashing>(panel ? panel->GetComponent<UI_PetWashing>() : nullptr);
        if (eng::SceneObject* group = w->colliders.Get()) group->SetActive(true);
        // The pet's first animation change comes more than kPetAnimSeconds after control is handed
        // over.
        w->animUpdated = eng::Time::time();
        w->_inputRoutine = w->StartRoutine(w->InputRoutine());
    });
}

// Stores the current pet even when it is null, since StartWashing tests _pet right afterwards to
// decide whether to give up.
void InteractablePetWashing::SetPetDirty() {
    eng::SceneObject* pet = EventManager::Pet::GetCurrentPet.Raise().value_or(nullptr);
    _pet = eng::Ref<eng::SceneObject>(pet);
    if (!pet) return;
    _petAnim = eng::Ref<eng::Animator>(pet->GetComponentInChildren<eng::Animator>());
    eng::Renderer* body = PetBody(*pet);
    _petMesh = eng::Ref<eng::Renderer>(body);
    if (eng::Collider* c = ParentCollider(*pet)) c->SetEnabled(false);
    if (!body) return;
    // Gives the water ray something to hit in the shape of the body. Spray recognises the pet by
    // this object, so the collider has to sit on the renderer's own object.
    auto* hit = body->gameObject().AddComponent<eng::MeshCollider>();
    hit->sharedMesh = MeshOf(*body);
    _addedCollider = eng::Ref<eng::MeshCollider>(hit);
    _defaultPetMat = body->sharedMaterial();
    const size_t slot = static_cast<size_t>(selectedPetIndex);
    auto overlay = slot < dirtyMaterials.size() ? dirtyMaterials[slot] : nullptr;
    // Works on a copy, because washing changes the alpha and the listed material would otherwise
    // carry that into the next wash. A missing or null entry gives a plain material instead.
    _dirtyPetMat = overlay ? std::make_shared<eng::Material>(*overlay) : std::make_shared<eng::Material>();
    // Starts invisible and fades in over 1 s, the same time the camera flight takes.
    _dirtyPetMat->color.a = 0.f;
    eng::DOFade(_dirtyPetMat, 1.f, kDirtFadeSeconds).SetTarget(*this);
    // The dirt is a second material over the pet's own one; RestorePet goes back to the single
    // material.
    body->SetSharedMaterials({_defaultPetMat, _dirtyPetMat});
}

// Puts the washing camera exactly where the player's camera is before moving it, so the switch
// between the two cannot be seen. If either camera is missing the view stays as it is and the
// callback still runs, so the activity goes on.
void InteractablePetWashing::SetupCamera(std::function<void()> onComplete) {
    eng::Camera* main = ActivityHandBack::PlayerCamera();
    eng::Camera* cam = washingCam.Get();
    _mainCamera = eng::Ref<eng::Camera>(main);
    if (!cam || !main) {
        if (onComplete) onComplete();
        return;
    }
    eng::Transform& t = cam->transform();
    main->SetEnabled(false);
    cam->SetEnabled(true);
    cam->gameObject().SetActive(true);
    cam->fieldOfView = main->fieldOfView;
    t.SetPosition(main->transform().position());
    t.SetEulerAngles(main->transform().eulerAngles());
    eng::DOFieldOfView(*cam, _camFov, kCameraSeconds).SetEase(eng::Ease::OutCubic).SetTarget(t);
    eng::DOMove(t, _camPosition, kCameraSeconds).SetTarget(t);
    // The three tweens last equally long, so the callback can hang on any one of them.
    eng::DORotate(t, _camEuler, kCameraSeconds).SetTarget(t).OnComplete(std::move(onComplete));
}

void InteractablePetWashing::ResetCamera(std::function<void()> onComplete) {
    eng::Camera* main = _mainCamera.Get();
    eng::Camera* cam = washingCam.Get();
    if (!cam || !main) {
        if (main) main->SetEnabled(true);
        if (onComplete) onComplete();
        return;
    }
    eng::Transform& t = cam->transform();
    eng::DOMove(t, main->transform().position(), kCameraBackSeconds).SetTarget(t);
    eng::DORotate(t, main->transform().eulerAngles(), kCameraBackSeconds).SetTarget(t);
    eng::Ref<InteractablePetWashing> self(this);
    // This is the longest of the three tweens, 1 s against 0.5 s, so the cameras are swapped only
    // when position, angles and field of view have all arrived.
    eng::DOFieldOfView(*cam, main->fieldOfView, kCameraSeconds)
        .SetEase(eng::Ease::OutCubic)
        .SetTarget(t)
        .OnComplete([self, onComplete = std::move(onComplete)] {
            InteractablePetWashing* w = self.Get();
            if (!w) return;
            if (eng::Camera* m = w->_mainCamera.Get()) m->SetEnabled(true);
            if (eng::Camera* c = w->washingCam.Get()) {
                c->SetEnabled(false);
                // The saved pose is put back after the camera is off, so the jump is not seen.
                c->transform().SetPosition(w->_camPosition);
                c->transform().SetEulerAngles(w->_camEuler);
                c->fieldOfView = w->_camFov;
            }
            if (onComplete) onComplete();
        });
}

// One pass per frame: the pointer is handled first, then the pet's idle animations are rotated.
eng::Routine InteractablePetWashing::InputRoutine() {
    for (;;) {
        const PrimaryPointer pointer = PrimaryPointer::Read();
        if (pointer.held) {
            Spray(pointer.position);
            ShowSpray(true);
        } else {
            SetPointerColor(eng::Color{1.f, 1.f, 1.f, 1.f});
            StopHaptics();
            ShowSpray(false);
        }
        // Tested after the spray because that call can finish the wash within this same pass;
        // going on would replace the closing animation that FinishWashing has just started.
        if (_finished) co_return;
        if (eng::Time::time() - animUpdated > kPetAnimSeconds && !animationList.empty()) {
            if (eng::Animator* anim = _petAnim.Get())
                anim->CrossFade(animationList[static_cast<size_t>(animIndex)], kPetAnimFade);
            animUpdated = eng::Time::time();
            animIndex = (animIndex + 1) % static_cast<int>(animationList.size());
        }
        co_await eng::NextFrame();
    }
}

// Casts two rays. The first goes from the camera through the pointer and places the hose where it
// lands, at most 10 units away; the second follows the nozzle for up to 5 units and decides what
// the water hits. The pet is therefore washed by where the nozzle points, not by what lies under
// the finger.
void InteractablePetWashing::Spray(eng::Vector2 screen) {
    eng::Camera* cam = washingCam.Get();
    if (!cam) return;
    eng::RaycastHit ground;
    // The inverted mask keeps each layer except the player's, so the hose does not land on the
    // player standing at the spot.
    const uint32_t notPlayer = ~eng::Layers::GetMask({"Player"});
    // Water and hose land on surfaces: trigger volumes (the pet's own use box, station zones) are air.
    if (!eng::Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y, 0.f}), ground, kScreenRay,
                               notPlayer, eng::QueryTriggerInteraction::Ignore))
        return;
    if (eng::SceneObject* hose = washerObj.Get()) hose->transform().SetPosition(ground.point);
    eng::Transform* nozzle = gunNozzle.Get();
    if (!nozzle) return;
    eng::RaycastHit water;
    if (!eng::Physics::Raycast(nozzle->position(), nozzle->forward(), water, kNozzleRay, ~0u,
                               eng::QueryTriggerInteraction::Ignore))
        return;
    hitPoint = water.point;
    eng::Renderer* body = _petMesh.Get();
    // Compares objects, not colliders, so a hit on another part of the pet does not count as the
    // body.
    const bool onPet = body && water.collider && &water.collider->gameObject() == &body->gameObject();
    if (onPet) {
        // Haptics start before the wash step, since the last step stops them through
        // FinishWashing; the other way round they would be started again after the end.
        StartHaptic();
        UpdateWash();
        SetPointerColor(eng::Color{0.f, 1.f, 0.f, 1.f});
    } else {
        SetPointerColor(eng::Color{1.f, 1.f, 1.f, 1.f});
        StopHaptics();
    }
    if (UI_PetWashing* panel = uiPanel.Get()) {
        const eng::Vector3 v = cam->WorldToViewportPoint(hitPoint);
        panel->SetPointer3D({v.x, v.y});
    }
}

void InteractablePetWashing::SetPointerColor(eng::Color c) {
    if (UI_PetWashing* panel = uiPanel.Get()) panel->SetPointerColor(c);
}

// Called every frame, so it acts only on a change and does not restart particles that are already
// playing.
void InteractablePetWashing::ShowSpray(bool on) {
    eng::ParticleSystem* spray = washParticles.Get();
    if (!spray) return;
    if (on && !spray->isPlaying()) spray->Play();
    if (!on && spray->isPlaying()) spray->Stop();
}

// Only the alpha changes: the dirt is the material's own colour, which has no texture to carry it.
void InteractablePetWashing::SetDirtAlpha(float a) {
    if (eng::Renderer* decal = dirtSplash.Get())
        if (auto m = decal->material()) m->color.a = a;
    if (_dirtyPetMat) _dirtyPetMat->color.a = a;
}

// Progress goes by frames, not by time. With an intensity of 4 and a step of 0.01 each frame
// removes 0.0025 of the dirt, so a full wash takes about 400 frames on the pet; at a progress of 1
// the washed share is 0.25 and the dirt alpha 0.75. The intensity must be above zero because it is
// the divisor.
void InteractablePetWashing::UpdateWash() {
    if (_finished) return;
    if (washProgress < dirtIntensity) washProgress += kWashStep;
    const float washed = washProgress / dirtIntensity;
    SetDirtAlpha(1.f - washed);
    if (UI_PetWashing* panel = uiPanel.Get()) panel->UpdateProgress(washed);
    // Less than one step left counts as clean, as repeated float additions need not land exactly
    // on the intensity.
    if (dirtIntensity - washProgress < kWashStep) FinishWashing();
}

void InteractablePetWashing::StartHaptic() {
    _haptics.Start(*this);
}

void InteractablePetWashing::StopHaptics() {
    _haptics.Stop(*this);
}

// Ends the input and starts everything that follows on timers: the celebration at once, the report
// after 5 s and the pet's freedom to move after 10 s. The player's input stays off until the
// report has brought the camera back.
void InteractablePetWashing::FinishWashing() {
    _finished = true;
    if (_inputRoutine) StopRoutine(_inputRoutine);
    _inputRoutine = {};
    StopHaptics();
    if (UI_PetWashing* panel = uiPanel.Get()) panel->Finish();
    ShowSpray(false);
    if (eng::Animator* anim = _petAnim.Get(); anim && !animationList.empty())
        anim->CrossFade(animationList[0], kPetAnimFade);
    if (eng::SceneObject* pet = _pet.Get())
        if (eng::Collider* c = ParentCollider(*pet)) c->SetEnabled(true);
    // Each wash adds its own collider, so leaving this one would pile them up on the pet.
    if (eng::MeshCollider* added = _addedCollider.Get()) world().Destroy(added);
    _addedCollider = {};
    if (eng::SceneObject* hose = washerObj.Get()) {
        eng::Ref<eng::SceneObject> h(hose);
        // The hose is switched off only after it has shrunk; the next wash switches it on and
        // scales it up from there.
        eng::DOScale(hose->transform(), 0.f, kWasherScaleSeconds)
            .SetTarget(hose->transform())
            .OnComplete([h] {
                if (eng::SceneObject* o = h.Get()) o->SetActive(false);
            });
    }
    Celebrate();
    eng::Ref<InteractablePetWashing> self(this);
    eng::Tween::DelayedCall(kReportSeconds, [self] {
        if (InteractablePetWashing* w = self.Get()) w->Report();
    }).SetTarget(*this);
    eng::Tween::DelayedCall(kReleaseSeconds, [] {
        EventManager::Pet::EnablePetMovement.Raise();
    }).SetTarget(*this);
}

// Plays two movements side by side. The spin waits 1 s and then makes four quarter turns of 0.2 s,
// ending at 1.8 s on the heading it began with. The hop rises for 1 s, holds for 1 s and sinks for
// 0.5 s, ending at 2.5 s, well before the report.
void InteractablePetWashing::Celebrate() {
    eng::SceneObject* pet = _pet.Get();
    if (!pet) return;
    eng::Transform& t = pet->transform();
    eng::SequenceHandle spin = eng::Tween::Sequence();
    spin.SetTarget(t).AppendInterval(kSpinDelay);
    for (int i = 0; i < 4; ++i)
        spin.Append(eng::DOLocalRotate(t, {0.f, 90.f, 0.f}, kSpinStep, eng::RotateMode::LocalAxisAdd)
                        .SetEase(eng::Ease::Linear));
    eng::Ref<InteractablePetWashing> self(this);
    eng::Ref<eng::Transform> petT(&t);
    eng::DOMoveY(t, t.position().y + kHop, kHopUpSeconds).SetTarget(t).OnComplete([self, petT] {
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success3, 1.f);
        if (InteractablePetWashing* w = self.Get())
            if (eng::ParticleSystem* c = w->confettie.Get()) c->Play();
        // Takes back the same height from wherever the pet is now, and looks the transform up
        // again because the pet may be gone by then.
        if (eng::Transform* p = petT.Get())
            eng::DOMoveY(*p, p->position().y - kHop, kHopDownSeconds).SetDelay(kHopDownDelay).SetTarget(*p);
    });
}

void InteractablePetWashing::Report() {
    if (UI_PetWashing* panel = uiPanel.Get()) panel->ClosePanel();
    // Cleared so that later pointer and progress calls do not reach the closed panel.
    uiPanel = {};
    EventManager::Tasks::EnableReminder.Raise();
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    eng::WaypointIndicator::ShowAll();
    EventManager::UI::ShowHUD.Raise();
    eng::Ref<InteractablePetWashing> self(this);
    ResetCamera([self] {
        InteractablePetWashing* w = self.Get();
        if (!w) return;
        if (eng::SceneObject* group = w->colliders.Get()) group->SetActive(false);
        w->RestorePet();
        if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->EnableHands();
        EventManager::InputEvents::EnableInput.Raise();
        // Released last, after input is back; until then a new contact or tap cannot start another
        // wash on a pet still being restored.
        w->_washing = false;
    });
}

void InteractablePetWashing::RestorePet() {
    if (eng::Renderer* body = _petMesh.Get(); body && _defaultPetMat)
        body->SetSharedMaterials({_defaultPetMat});
    // Once the overlay is dropped, SetDirtAlpha changes only the decal, so arming the spot again
    // does not touch the pet.
    _dirtyPetMat.reset();
}

void InteractablePetWashing::Reflect(eng::FieldTable<InteractablePetWashing>& f) {
    f.Add("zone", &InteractablePetWashing::zone)
        .Add("trigger", &InteractablePetWashing::trigger)
        .Add("washingCam", &InteractablePetWashing::washingCam)
        .Add("confettie", &InteractablePetWashing::confettie)
        .Add("washerObj", &InteractablePetWashing::washerObj)
        .Add("gunNozzle", &InteractablePetWashing::gunNozzle)
        .Add("washParticles", &InteractablePetWashing::washParticles)
        .Add("petPosition", &InteractablePetWashing::petPosition)
        .Add("colliders", &InteractablePetWashing::colliders)
        .Add("petsData", &InteractablePetWashing::petsData)
        .Add("dirtyMaterials", &InteractablePetWashing::dirtyMaterials)
        .Add("dirtSplash", &InteractablePetWashing::dirtSplash)
        .Add("dirtIntensity", &InteractablePetWashing::dirtIntensity, 4.f)
        .Add("animationList", &InteractablePetWashing::animationList,
             std::vector<std::string>{"Idle", "Eat"});
}

}  // namespace game
