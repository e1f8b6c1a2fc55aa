/*
 * Runs one spin from tap to payout. ActivateWheel arms the wheel, Update waits for a tap, Spin
 * turns the disc and reads the winner from the angle it stopped at, ShowReward has
 * SpinWheelRewardManager pay it, and CloseReward ends the view after a delay. The lists rewards,
 * rewardMeshes, originalMeshes and isConvertedToCash run parallel by segment, and
 * UpdateVisualRewards turns item segments into cash ones in place.
 */
#include "game/rewards/SpinWheelManager.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/progression/AudioClipField.h"
#include "game/rewards/InteractableSpinWheel.h"
#include "game/rewards/SpinWheelRewardManager.h"

namespace game {

namespace {
template <class T>
T* OnSelfOrParent(eng::SceneObject& o) {
    if (T* own = o.GetComponent<T>()) return own;
    return o.GetComponentInParent<T>(true);
}
void SetCamera(const eng::Ref<eng::Camera>& ref, bool on) {
    if (eng::Camera* cam = ref.Get()) cam->SetEnabled(on);
}
}  // namespace

// The angle is brought into 0 to 360, reversed, and shifted by half a segment so that an index
// covers 22.5 degrees on both sides of its centre. At z = 90: 360 - 90 + 22.5 = 292.5, divided by
// 45 is 6.5, so segment 6. At z = -45, taken as 315, the sum is 67.5 and segment 1 wins.
int SpinWheelManager::DetermineWinningSegment(float zDegrees) {
    float z = std::fmod(zDegrees, 360.f);
    if (z < 0.f) z += 360.f;
    const float fromPointer = std::fmod(360.f - z + kSegmentDegrees / 2.f, 360.f);
    return static_cast<int>(std::floor(fromPointer / kSegmentDegrees)) % kSegments;
}

int SpinWheelManager::DetermineWinningSegment() const {
    const eng::Transform* disc = wheelDisc.Get();
    return DetermineWinningSegment(disc ? disc->localEulerAngles().z : 0.f);
}

// The order matters: rewardManager must be found before UpdateVisualRewards, which converts
// nothing without it, and the authored models must be kept in originalMeshes before Convert puts
// cash models in their place.
void SpinWheelManager::Start() {
    interactableSpinWheel =
        eng::Ref<InteractableSpinWheel>(OnSelfOrParent<InteractableSpinWheel>(gameObject()));
    rewardManager = eng::Ref<SpinWheelRewardManager>(OnSelfOrParent<SpinWheelRewardManager>(gameObject()));
    eng::AudioSource* source = gameObject().GetComponent<eng::AudioSource>();
    audioSource = eng::Ref<eng::AudioSource>(source ? source : gameObject().AddComponent<eng::AudioSource>());
    originalMeshes.resize(rewardMeshes.size());
    isConvertedToCash.resize(rewardMeshes.size(), false);
    for (size_t i = 0; i < rewardMeshes.size(); ++i)
        if (rewardMeshes[i]) originalMeshes[i] = rewardMeshes[i];
    UpdateVisualRewards();
}

void SpinWheelManager::ActivateWheel() {
    isWheelActive = true;
    canSpin = true;
    showTutorial = true;
    UpdateVisualRewards();
    if (wheelCamera) {
        SetCamera(wheelCamera, true);
        if (eng::PhysicsRaycaster* ray = wheelRay.Get()) ray->SetEnabled(true);
    }
    if (eng::SceneObject* hint = handTutorialUI.Get()) hint->SetActive(showTutorial);
}

// Where the tap lands does not matter; only a tap that starts this frame counts.
void SpinWheelManager::Update() {
    // canSpin stays false from the start of a spin until CloseReward, so taps are ignored while
    // the prize is on show, when isSpinning is already false.
    if (!isWheelActive || !canSpin || isSpinning) return;
    const bool tap =
        eng::Input::GetMouseButtonDown(0) ||
        (eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Began);
    if (!tap) return;
    showTutorial = false;
    if (eng::SceneObject* hint = handTutorialUI.Get()) hint->SetActive(false);
    StartRoutine(Spin());
}

eng::Routine SpinWheelManager::Spin() {
    isSpinning = true;
    canSpin = false;
    StartNobShake();
    PlayClip(spinStartSound);
    const float duration = eng::Random::Range(minSpinDuration, maxSpinDuration);
    // Whole turns leave the winner unchanged; the multiple of 45 decides it and moves the disc by
    // full segments, so a disc that starts centred stops centred. From 0, five turns and two
    // segments make 1890 degrees, which reads as 90 and wins segment 6.
    const float target =
        static_cast<float>(eng::Random::Range(4, 10) * 360 + eng::Random::Range(0, kSegments) * 45);
    eng::Transform* disc = wheelDisc.Get();
    const float start = disc ? disc->localEulerAngles().z : 0.f;
    float elapsed = 0.f;
    while (elapsed < duration) {
        elapsed += eng::Time::deltaTime();
        const float t = elapsed / duration;
        // Cubic ease-out, fast at first and slow at the end: at half the time (t = 0.5) the disc
        // has covered 1 - 0.125 = 0.875 of the way.
        const float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        if (eng::Transform* d = wheelDisc.Get()) d->SetLocalEulerAngles({0.f, 0.f, start + target * eased});
        co_await eng::NextFrame();
    }
    // The last step can take t past 1, so the exact end angle is set before the winner is read
    // from the disc.
    if (eng::Transform* d = wheelDisc.Get()) d->SetLocalEulerAngles({0.f, 0.f, start + target});
    StopNobShake();
    isSpinning = false;
    ShowReward(DetermineWinningSegment());
}

// An earlier shake is ended first, so that two do not turn the pointer at once; the new one loops
// until StopNobShake kills it.
void SpinWheelManager::StartNobShake() {
    StopNobShake();
    eng::Transform* pointer = nob.Get();
    if (!pointer) return;
    nobShakeTween = eng::DOShakeRotation(*pointer, 0.25f, {0.f, 0.f, -10.f}, 6, 30.f, false);
    nobShakeTween.SetLoops(-1).SetEase(eng::Ease::Linear).SetTarget(*this);
}

// Sets the rest rotation explicitly, since a shake killed midway would leave the pointer tilted.
void SpinWheelManager::StopNobShake() {
    if (nobShakeTween) nobShakeTween.Kill();
    nobShakeTween = {};
    if (eng::Transform* pointer = nob.Get()) pointer->SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
}

void SpinWheelManager::StopConfetti() {
    for (const auto* ref : {&cashConfettiParticle, &rainbowConfettiParticle})
        if (eng::ParticleSystem* p = ref->Get(); p && p->isPlaying()) p->Stop();
}

// One clip at a time: a win sound cuts the spin sound off.
void SpinWheelManager::PlayClip(const std::shared_ptr<eng::AudioClip>& clip) {
    eng::AudioSource* source = audioSource.Get();
    if (!source || !clip) return;
    source->Stop();
    source->clip = clip;
    source->loop = false;
    source->Play();
}

void SpinWheelManager::ShowReward(int index) {
    if (index < 0 || index >= static_cast<int>(rewards.size())) return;
    // A copy, because paying out the last locked item calls UpdateVisualRewards, which can rewrite
    // this very entry as cash while it is being handled.
    const SpinWheelRewardData data = rewards[static_cast<size_t>(index)];
    // The effects follow the segment's type, so an item segment that ends up paying fallback cash
    // still gets the rainbow confetti and the generic sound.
    const bool cash = data.rewardType == SpinWheelRewardType::Cash;
    StopConfetti();
    if (eng::ParticleSystem* p = (cash ? cashConfettiParticle : rainbowConfettiParticle).Get()) p->Play();
    PlayClip(cash ? cashWinSound : genericWinSound);
    if (SpinWheelRewardManager* giver = rewardManager.Get()) {
        const eng::Transform* disc = wheelDisc.Get();
        giver->GiveReward(data, disc ? disc->position() : transform().position());
    }
    Invoke(&SpinWheelManager::CloseReward, kCloseDelay);
}

void SpinWheelManager::CloseReward() {
    StopConfetti();
    if (eng::AudioSource* source = audioSource.Get()) source->Stop();
    // With an InteractableSpinWheel the leaving is its job; otherwise the cameras, raycaster,
    // controls and hint are put back here.
    if (InteractableSpinWheel* wheel = interactableSpinWheel.Get()) {
        wheel->LeaveSpinWheel();
    } else {
        SetCamera(wheelCamera, false);
        if (eng::PhysicsRaycaster* ray = wheelRay.Get()) ray->SetEnabled(false);
        SetCamera(mainCamera, true);
        InteractableSpinWheel::GiveControlsBack();
        if (eng::SceneObject* hint = handTutorialUI.Get()) hint->SetActive(false);
    }
    isWheelActive = false;
    canSpin = true;
}

// Acts only where a segment's state differs from what it should be, so a repeated call does not
// convert twice. A converted entry has type Cash, which has no item list and so counts as fully
// owned: it stays converted while the reward manager is there.
void SpinWheelManager::UpdateVisualRewards() {
    SpinWheelRewardManager* giver = rewardManager.Get();
    const size_t count = std::min<size_t>(rewards.size(), kSegments);
    if (isConvertedToCash.size() < count) isConvertedToCash.resize(count, false);
    for (size_t i = 0; i < count; ++i) {
        const SpinWheelRewardData& data = rewards[i];
        const bool should =
            data.canConvertToCash && giver && giver->AreAllItemsOfTypeUnlocked(data.rewardType);
        if (should && !isConvertedToCash[i])
            Convert(i);
        else if (!should && isConvertedToCash[i])
            Restore(i);
    }
}

// The flag and the entry change only after the cash model exists. If the model or the template is
// missing, the segment keeps its item type and the next UpdateVisualRewards tries again.
void SpinWheelManager::Convert(size_t i) {
    eng::SceneObject* model = i < rewardMeshes.size() ? rewardMeshes[i].Get() : nullptr;
    if (!model || cashMeshPrefab.empty()) return;
    if (originalMeshes.size() <= i) originalMeshes.resize(i + 1);
    if (!originalMeshes[i]) originalMeshes[i] = rewardMeshes[i];
    eng::Transform& from = model->transform();
    eng::SceneObject* cash = eng::Resources::Instantiate(cashMeshPrefab.name, from.parent());
    if (!cash) {
        eng::Log::Error("{}: cash model template '{}' not found", transform().Path(), cashMeshPrefab.name);
        return;
    }
    model->SetActive(false);
    cash->transform().SetLocalPosition(from.localPosition());
    cash->transform().SetLocalRotation(from.localRotation());
    cash->transform().SetLocalScale(from.localScale());
    rewardMeshes[i] = eng::Ref<eng::SceneObject>(cash);
    isConvertedToCash[i] = true;
    SpinWheelRewardData& data = rewards[i];
    data.rewardType = SpinWheelRewardType::Cash;
    data.amount = static_cast<float>(data.cashRewardWhenConverted);
    data.rewardName = eng::Format("{0} Cash", data.cashRewardWhenConverted);
}

// Destroys the cash model only when it differs from the original, which must survive to be shown
// again.
void SpinWheelManager::Restore(size_t i) {
    if (i >= originalMeshes.size() || !originalMeshes[i]) return;
    if (eng::SceneObject* cash = rewardMeshes[i].Get(); cash && cash != originalMeshes[i].Get())
        world().Destroy(cash);
    originalMeshes[i].Get()->SetActive(true);
    rewardMeshes[i] = originalMeshes[i];
    isConvertedToCash[i] = false;
}

void SpinWheelRewardData::Reflect(eng::FieldTable<SpinWheelRewardData>& f) {
    f.Add("rewardName", &SpinWheelRewardData::rewardName)
        .Add("rewardType", &SpinWheelRewardData::rewardType, SpinWheelRewardType::Cash)
        .Add("amount", &SpinWheelRewardData::amount, 0.f)
        .Add("rewardIcon", &SpinWheelRewardData::rewardIcon)
        .Add("canConvertToCash", &SpinWheelRewardData::canConvertToCash, false)
        .Add("cashRewardWhenConverted", &SpinWheelRewardData::cashRewardWhenConverted,
             SpinWheelRewardData::kDefaultConvertedCash);
}

// Run-time state such as originalMeshes, isConvertedToCash and the flags is not in the table.
void SpinWheelManager::Reflect(eng::FieldTable<SpinWheelManager>& f) {
    f.Add("wheelDisc", &SpinWheelManager::wheelDisc)
        .Add("nob", &SpinWheelManager::nob)
        .Add("wheelCamera", &SpinWheelManager::wheelCamera)
        .Add("wheelRay", &SpinWheelManager::wheelRay)
        .Add("mainCamera", &SpinWheelManager::mainCamera)
        .Add("minSpinDuration", &SpinWheelManager::minSpinDuration, 3.f)
        .Add("maxSpinDuration", &SpinWheelManager::maxSpinDuration, 5.f)
        .Add("rewards", &SpinWheelManager::rewards)
        .Add("rewardMeshes", &SpinWheelManager::rewardMeshes)
        .Add("cashMeshPrefab", &SpinWheelManager::cashMeshPrefab)
        .Add("handTutorialUI", &SpinWheelManager::handTutorialUI)
        .Add("cashConfettiParticle", &SpinWheelManager::cashConfettiParticle)
        .Add("rainbowConfettiParticle", &SpinWheelManager::rainbowConfettiParticle)
        .Add("spinStartSound", &SpinWheelManager::spinStartSound)
        .Add("cashWinSound", &SpinWheelManager::cashWinSound)
        .Add("genericWinSound", &SpinWheelManager::genericWinSound);
}

}  // namespace game
