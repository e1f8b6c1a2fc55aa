/*
 * Runs a press-and-hold pencil sharpening activity, one pencil after another. Once the duty has
 * prepared the test, ShowTest calls SelectPencil, and Update turns pointer presses and releases
 * into tweens whose completion calls Sharp or StopSharp. While _isSharping is set, HandleSharping
 * wears the pencil each frame, and the outcome goes to OnPencilSharpened or DestroyPencilSequence,
 * both of which lead on to NextPencil. pencilSelected picks the current pencil and _canSharpPencil
 * is the gate on input. Start must record the original poses before StopShake or ResetAll can put
 * them back.
 */
#include "game/school/InteractablePencilSharpOld.h"

#include <cfloat>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/progression/Task.h"
#include "game/school/PrimaryPointer.h"
#include "game/school/PuzzleDutyParts.h"
#include "game/school/UI_PencilSharp.h"

namespace game {

using namespace PuzzleDutyParts;

namespace {
// Equal within a millionth of the larger magnitude, with a floor at the smallest normal floats.
bool NearlyEqual(float a, float b) {
    // The floor matters when both values are 0: the difference 0 is not below a relative tolerance
    // of 0, but it is below the floor. Near 1 the tolerance is 1e-6.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8.f);
}

// Compares the squared length, so the limit of 1e-10 means a scale vector shorter than 1e-5.
bool IsZeroScale(eng::Vector3 s) {
    return glm::dot(s, s) < 1e-10f;
}
}  // namespace

// Only the references and the speed are registered. The original poses are measured in Start, and
// isSharpened belongs to the run.
void InteractablePencilSharpOld::PencilData::Reflect(eng::FieldTable<PencilData>& f) {
    f.Add("pencil", &PencilData::pencil)
        .Add("tipCylinder", &PencilData::tipCylinder)
        .Add("tipScaleSpeed", &PencilData::tipScaleSpeed, 0.f);
}

void InteractablePencilSharpOld::Awake() {
    BaseInteractable::Awake();
    _duty.Arm(Parts(), false);
    _duty.SetReset([this] { ResetAll(); });
}

// Records poses as the scene placed them: position and rotation in world space, scale in local
// space. ResetAll writes them back through the matching setters, so the two must keep using the
// same spaces.
void InteractablePencilSharpOld::Start() {
    pencilSelected = 0;
    if (eng::Transform* s = sharpener.Get()) {
        _sharpenerOriginalPosition = s->position();
        _sharpenerOriginalRotation = s->rotation();
    }
    for (PencilData& d : pencilData) {
        if (eng::Transform* p = d.pencil.Get()) {
            d.originalPosition = p->position();
            d.originalRotation = p->rotation();
            d.originalScale = p->localScale();
        }
        if (eng::Transform* tip = d.tipCylinder.Get()) d.tipOriginalScale = tip->localScale();
    }
    BaseInteractable::Start();
}

// Hands over a function rather than a finished Sharpener, so each call of it reads the fields as
// they are at that moment.
void InteractablePencilSharpOld::OnEnable() {
    _duty.Listen(true, [this] { return AsSharpener(); });
}

void InteractablePencilSharpOld::OnDisable() {
    _duty.Listen(false, nullptr);
}

PencilSharpDuty::Sharpener InteractablePencilSharpOld::AsSharpener() {
    PencilSharpDuty::Sharpener s{Parts(), testType, answersEmergency, nullptr, nullptr};
    s.onArm = [this](bool on) {
        if (eng::Transform* body = sharpener.Get()) body->gameObject().SetActive(on);
    };
    s.prepare = [this](bool fromEmergency) { PrepareTest(fromEmergency); };
    return s;
}

void InteractablePencilSharpOld::OnTriggerEnter(eng::Collider& other) {
    if (_duty.armed() && !_duty.running() && IsPlayer(other)) Interact(nullptr);
}

void InteractablePencilSharpOld::IdleInteraction(IPickable* pickable) {
    if (_duty.running()) return;
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    BaseInteractable::IdleInteraction(pickable);
    PrepareTest(false);
}

// Reached from IdleInteraction and also straight from the prepare callback in AsSharpener, so it
// repeats the running check itself.
void InteractablePencilSharpOld::PrepareTest(bool fromEmergency) {
    if (_duty.running()) return;
    if (eng::Transform* s = sharpener.Get()) s->gameObject().SetActive(true);
    _duty.Prepare(Parts(), fromEmergency, [this] { ShowTest(); });
}

void InteractablePencilSharpOld::ShowTest() {
    if (UI_PencilSharp* p = _duty.panel()) p->ShowTest();
    SelectPencil();
}

// Gives null when the index is outside the list. That is the normal state after the last pencil,
// when NextPencil has moved pencilSelected to the list's size, so callers must test the result.
InteractablePencilSharpOld::PencilData* InteractablePencilSharpOld::Current() {
    if (pencilSelected < 0 || pencilSelected >= static_cast<int>(pencilData.size())) return nullptr;
    return &pencilData[static_cast<size_t>(pencilSelected)];
}

// Shuts input until the pencil has arrived: 1 s of waiting and 0.5 s of movement, so a press
// counts from about 1.5 s on. Wear past the tip starts again from zero for each pencil.
void InteractablePencilSharpOld::SelectPencil() {
    _canSharpPencil = false;
    _overSharpProgress = 0.f;
    _isOverSharping = false;
    if (eng::Image* fill = fillAmount.Get()) fill->color = fillNormalColor;
    eng::Ref<InteractablePencilSharpOld> self = this;
    eng::Tween::DelayedCall(
        kSelectAfter,
        [self] {
            if (!self) return;
            PencilData* d = self->Current();
            eng::Transform* p = d ? d->pencil.Get() : nullptr;
            eng::Transform* ready = self->selectTransform.Get();
            if (!p || !ready) return;
            eng::DOMove(*p, ready->position(), kSelectSeconds);
            // The move and the turn last equally long, so the end of the turn stands for both.
            eng::DORotate(*p, ready->eulerAngles(), kSelectSeconds).OnComplete([self] {
                if (self) self->_canSharpPencil = true;
            });
        },
        false)
        .SetTarget(*this);
}

void InteractablePencilSharpOld::Update() {
    if (!_duty.running()) return;
    const PrimaryPointer pointer = PrimaryPointer::Read();
    // Input goes before wear. A release clears _isSharping inside this call, so the frame of the
    // release adds no more wear.
    SharpPencil(pointer.down, pointer.up);
    if (_isSharping) HandleSharping(eng::Time::deltaTime());
}

void InteractablePencilSharpOld::SharpPencil(bool pressed, bool released) {
    if (!_canSharpPencil || pencilSelected >= static_cast<int>(pencilData.size())) return;
    if (pressed) {
        if (UI_PencilSharp* p = _duty.panel()) p->HideTutorial();
        MoveToSharpPosition(true);
        Show(percentUI, true);
    } else if (released) {
        MoveToSharpPosition(false);
        _haptics.Stop(*this);
    }
}

void InteractablePencilSharpOld::StopPencilTweens() {
    _sharpMoveTween.Kill();
    _sharpRotateTween.Kill();
}

// Moves the pencil into the sharpener on a press and back to the ready pose on a release.
// Sharpening starts only when the inward tween ends, while a release stops the wear at once and
// leaves the verdict to StopSharp, 0.25 s later.
void InteractablePencilSharpOld::MoveToSharpPosition(bool pressed) {
    StopPencilTweens();
    PencilData* d = Current();
    eng::Transform* p = d ? d->pencil.Get() : nullptr;
    eng::Transform* to = (pressed ? sharpTransform : selectTransform).Get();
    // Done before the check for a missing pencil or pose, so the sound, particles and shake end on
    // a release even when there is nothing to move.
    if (!pressed) {
        _isSharping = false;
        _currentState = CState::Idle;
        StopShake();
        if (eng::ParticleSystem* s = sharpParticle.Get()) s->Stop();
        if (eng::AudioSource* s = _sound.Get()) s->Stop();
    }
    if (!p || !to) return;
    eng::Ref<InteractablePencilSharpOld> self = this;
    _sharpMoveTween = eng::DOMove(*p, to->position(), kPressSeconds);
    _sharpRotateTween = eng::DORotate(*p, to->eulerAngles(), kPressSeconds).OnComplete([self, pressed] {
        if (!self) return;
        if (pressed)
            self->Sharp();
        else
            self->StopSharp();
    });
}

// Clears the over-sharpening flag but not _overSharpProgress. If the player presses again before
// the pencil is back at the ready pose, the progress goes on from where it stood.
void InteractablePencilSharpOld::Sharp() {
    _isSharping = true;
    _isOverSharping = false;
    _currentState = CState::Sharping;
    if (eng::AudioSource* s = _sound.Get()) s->Play();
    StartShake();
    Play(sharpParticle);
    _haptics.Start(*this, kHapticStep);
}

void InteractablePencilSharpOld::StartShake() {
    _shakeTween.Complete();
    eng::Transform* s = sharpener.Get();
    if (!s) return;
    // A loop count of -1 repeats without end, so the shake lasts until StopShake kills it.
    _shakeTween = eng::DOShakePosition(*s, shakeDuration, shakeStrength, 20, 90.f, true)
                      .SetLoops(-1, eng::LoopType::Restart);
}

// A shake can be cut off at any offset, so the pose recorded in Start is written back after the
// kill. The kill comes first, or the tween could move the sharpener again.
void InteractablePencilSharpOld::StopShake() {
    _shakeTween.Kill();
    if (eng::Transform* s = sharpener.Get()) {
        s->SetPosition(_sharpenerOriginalPosition);
        s->SetRotation(_sharpenerOriginalRotation);
    }
}

// Wears two things in the same frame: the body's y scale towards minScale, and the tip towards
// zero. Whichever limit is met first decides the outcome. With sharpSpeed 0.3 and minScale 1, a
// body of y scale 1.6 lasts 2 s of holding. A body that is already at or below minScale skips that
// limit, and only the tip counts.
void InteractablePencilSharpOld::HandleSharping(float dt) {
    PencilData* d = Current();
    eng::Transform* p = d ? d->pencil.Get() : nullptr;
    if (!p) return;
    eng::Vector3 scale = p->localScale();
    if (scale.y > minScale) {
        scale.y = std::max(minScale, scale.y - sharpSpeed * dt);
        p->SetLocalScale(scale);
        // The clamp above stops exactly at minScale, so this holds in the frame that would have
        // overshot. Returning here keeps the tip and the fill from being updated after
        // DestroyPencilSequence has cleared the display.
        if (NearlyEqual(scale.y, minScale)) {
            _isSharping = false;
            _currentState = CState::Done;
            DestroyPencilSequence();
            return;
        }
    }
    eng::Image* fill = fillAmount.Get();
    eng::Transform* tip = d->tipCylinder.Get();
    const float tipFull = glm::length(d->tipOriginalScale);
    // The tip shrinks along its own scale vector, so the fill can be read from lengths: a full
    // length of 2 worn down to 0.5 shows 0.75. The frame that brings the tip to zero still returns
    // below, and over-sharpening begins in the next one. A pencil without a tip goes straight to
    // over-sharpening.
    if (tip && !IsZeroScale(tip->localScale())) {
        tip->SetLocalScale(eng::MoveTowards(tip->localScale(), eng::Vector3{0.f}, d->tipScaleSpeed * dt));
        _isOverSharping = false;
        if (fill) {
            fill->SetFillAmount(tipFull > 0.f ? 1.f - glm::length(tip->localScale()) / tipFull : 1.f);
            fill->color = fillNormalColor;
        }
        return;
    }
    _isOverSharping = true;
    // Scaled by the tip's full length, so progress from 0 to 1 takes as long as the whole tip
    // took. With length 2 and speed 0.5 the rate is 0.25 per second: a threshold of 1 is met after
    // 4 s, one of 0.5 after 2 s. The clamp to 1 means a higher threshold is never met.
    const float rate = tipFull > 0.f ? d->tipScaleSpeed / tipFull : 0.f;
    _overSharpProgress = eng::Mathf::Clamp01(_overSharpProgress + rate * dt);
    if (fill) {
        const float t =
            overSharpDestroyThreshold > 0.f ? _overSharpProgress / overSharpDestroyThreshold : 1.f;
        fill->color = eng::LerpColor(fillNormalColor, fillOverSharpColor, eng::Mathf::Clamp01(t));
        fill->SetFillAmount(1.f);
    }
    if (_overSharpProgress >= overSharpDestroyThreshold) {
        _isSharping = false;
        _currentState = CState::Done;
        DestroyPencilSequence();
    }
}

void InteractablePencilSharpOld::StopSharp() {
    PencilData* d = Current();
    if (!d) return;
    eng::Transform* tip = d->tipCylinder.Get();
    const eng::Vector3 tipScale = tip ? tip->localScale() : eng::Vector3{0.f};
    const float share = d->tipOriginalScale.y > 0.f ? 1.f - tipScale.y / d->tipOriginalScale.y : 1.f;
    if (IsZeroScale(tipScale) && !d->isSharpened) {
        d->isSharpened = true;
        _currentState = CState::Done;
        if (UI_PencilSharp* p = _duty.panel()) p->ShowSharpened();
        OnPencilSharpened();
        return;
    }
    if (share >= kAlmostShare)
        if (UI_PencilSharp* p = _duty.panel()) p->ShowAlmostSharpened();
    _canSharpPencil = true;
}

// Shuts input, waits 1 s, then returns the pencil to its original pose over 0.5 s before moving
// on. pencilSelected is not changed until NextPencil, so Current in the delayed call still finds
// this pencil.
void InteractablePencilSharpOld::OnPencilSharpened() {
    _canSharpPencil = false;
    StopShake();
    Show(percentUI, false);
    if (eng::Image* fill = fillAmount.Get()) fill->SetFillAmount(0.f);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success1, 1.f);
    eng::Ref<InteractablePencilSharpOld> self = this;
    eng::Tween::DelayedCall(
        kBackAfter,
        [self] {
            if (!self) return;
            PencilData* d = self->Current();
            eng::Transform* p = d ? d->pencil.Get() : nullptr;
            if (!p) return self->NextPencil(1.f, 2.5f);
            eng::DOMove(*p, d->originalPosition, kBackSeconds);
            eng::DORotate(*p, eng::ToEuler(d->originalRotation), kBackSeconds).OnComplete([self] {
                if (self) self->NextPencil(1.f, 2.5f);
            });
        },
        false)
        .SetTarget(*this);
}

// The finger may still be down here, and once _canSharpPencil is false its release is ignored. The
// haptics, sound, shake and particles that a release would stop must therefore be stopped in this
// method.
void InteractablePencilSharpOld::DestroyPencilSequence() {
    _haptics.Stop(*this);
    Show(percentUI, false);
    if (eng::Image* fill = fillAmount.Get()) fill->SetFillAmount(0.f);
    if (eng::AudioSource* s = _sound.Get()) s->Stop();
    _canSharpPencil = false;
    StopShake();
    if (eng::ParticleSystem* s = sharpParticle.Get()) s->Stop();
    if (UI_PencilSharp* p = _duty.panel()) p->ShowDestroyed();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Bomb, 1.f);
    PencilData* d = Current();
    eng::Transform* p = d ? d->pencil.Get() : nullptr;
    eng::Ref<InteractablePencilSharpOld> self = this;
    if (!p) return NextPencil(2.f, 3.f);
    // The pencil may still have press tweens recorded, and they are ended before the shrink takes
    // it over.
    StopPencilTweens();
    eng::DOScale(*p, 0.f, kShrinkSeconds).OnComplete([self, pencil = eng::Ref<eng::Transform>(p)] {
        if (!self) return;
        // The pencil is switched off, not removed, so ResetAll can switch it on again at its
        // original scale.
        if (pencil) pencil->gameObject().SetActive(false);
        self->NextPencil(2.f, 3.f);
    });
}

// Both delays count from this call, not from each other. After a sharpened last pencil the
// particles come at 1 s and the end at 2.5 s; after a destroyed one, at 2 s and 3 s.
void InteractablePencilSharpOld::NextPencil(float particleAfter, float endAfter) {
    ++pencilSelected;
    if (pencilSelected < static_cast<int>(pencilData.size())) return SelectPencil();
    eng::Ref<InteractablePencilSharpOld> self = this;
    After(*this, particleAfter, [self] {
        if (UI_PencilSharp* p = self ? self->_duty.panel() : nullptr) p->PlayCompletionParticle();
    });
    After(*this, endAfter, [self] {
        if (self) self->EndTest();
    });
}

void InteractablePencilSharpOld::EndTest() {
    _duty.End();
}

// Registered with the duty in Awake as its reset. It returns pencils, sharpener, display and flags
// to their state before the first pencil, including pencils that were shrunk and switched off.
void InteractablePencilSharpOld::ResetAll() {
    _haptics.Stop(*this);
    if (eng::Transform* s = sharpener.Get()) s->gameObject().SetActive(false);
    Show(percentUI, false);
    if (eng::Image* fill = fillAmount.Get()) fill->SetFillAmount(0.f);
    pencilSelected = 0;
    _canSharpPencil = _isSharping = _isOverSharping = false;
    _overSharpProgress = 0.f;
    _currentState = CState::Idle;
    StopShake();
    StopPencilTweens();
    for (PencilData& d : pencilData) {
        d.isSharpened = false;
        if (eng::Transform* p = d.pencil.Get()) {
            // The select, return and shrink tweens have no handles of their own, so they are ended
            // through their target. This must come before the pose is written, or a running tween
            // would overwrite it.
            eng::Tween::Kill(*p);
            p->SetPosition(d.originalPosition);
            p->SetRotation(d.originalRotation);
            p->SetLocalScale(d.originalScale);
            p->gameObject().SetActive(true);
        }
        if (eng::Transform* tip = d.tipCylinder.Get()) tip->SetLocalScale(d.tipOriginalScale);
    }
}

bool InteractablePencilSharpOld::IsPencilSharpened(int index) const {
    return index >= 0 && index < static_cast<int>(pencilData.size()) &&
           pencilData[static_cast<size_t>(index)].isSharpened;
}

int InteractablePencilSharpOld::GetSharpenedCount() const {
    return static_cast<int>(
        std::ranges::count_if(pencilData, [](const PencilData& d) { return d.isSharpened; }));
}

// A destroyed pencil never gets isSharpened, so one of them makes this false. An empty list gives
// true, since 0 equals 0.
bool InteractablePencilSharpOld::AreAllPencilsSharpened() const {
    return GetSharpenedCount() == static_cast<int>(pencilData.size());
}

// The defaults repeat the member initialisers in the class, so a change to one needs the same
// change in the other.
void InteractablePencilSharpOld::Reflect(eng::FieldTable<InteractablePencilSharpOld>& f) {
    using H = InteractablePencilSharpOld;
    f.Add("testType", &H::testType, TaskMiniGameType::PencilSharp)
        .Add("testCamera", &H::testCamera)
        .Add("trigger", &H::trigger)
        .Add("zone", &H::zone)
        .Add("sharpener", &H::sharpener)
        .Add("pencilData", &H::pencilData)
        .Add("sharpTransform", &H::sharpTransform)
        .Add("selectTransform", &H::selectTransform)
        .Add("sharpParticle", &H::sharpParticle)
        .Add("sharpSpeed", &H::sharpSpeed, 0.3f)
        .Add("minScale", &H::minScale, 1.f)
        .Add("shakeStrength", &H::shakeStrength, 0.05f)
        .Add("shakeDuration", &H::shakeDuration, 0.3f)
        .Add("_sound", &H::_sound)
        .Add("percentUI", &H::percentUI)
        .Add("fillAmount", &H::fillAmount)
        .Add("fillNormalColor", &H::fillNormalColor, eng::Color{0.f, 1.f, 0.f, 1.f})
        .Add("fillOverSharpColor", &H::fillOverSharpColor, eng::Color{1.f, 0.f, 0.f, 1.f})
        .Add("overSharpDestroyThreshold", &H::overSharpDestroyThreshold, 1.f)
        .Add("answersEmergency", &H::answersEmergency, true);
}

}  // namespace game
