/*
 * Runs a chemistry activity in which a blue and then an orange flask are poured into a third one,
 * which ends in a reaction and a cheering class. A matching task arms the trigger, StartLab
 * gathers the pupils and takes over the player, and OpenPanel switches to the lab camera and hands
 * this object to the panel. Pouring is driven by one value from 0 to 1, while pickedFlaskIndex and
 * isFilling hold the state between calls. Putting back the orange flask starts a chain of delayed
 * calls through Cheer and Close to HandOverCamera, which flies the lab camera to the player's.
 */
#include "game/school/InteractableScienceLab.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/UIPanel.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/AIManager.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/Task.h"
#include "game/school/UI_ScienceLab.h"

namespace game {

namespace {
// The switch to the lab camera happens one second into the two-second fade.
constexpr float kFadeSeconds = 2.f;
constexpr float kCutAt = 1.f;
constexpr float kStep = 0.25f;
constexpr float kTilt = 90.f;
constexpr float kColourRate = 0.5f;
constexpr float kShakeSeconds = 3.f;
constexpr float kShakeStrength = 0.01f;
constexpr int kShakeVibrato = 30;
constexpr float kShakeRandomness = 20.f;
constexpr float kCheerPitch = -20.f;
// The flight lasts half a second and the field of view would take a full one, so the flight's end
// cuts the zoom short; see HandOverCamera.
constexpr float kHandOverMove = 0.5f;
constexpr float kHandOverFov = 1.f;
constexpr float kPatrolDelay = 0.05f;
constexpr float kLightBuzz = 0.15f;
constexpr float kHeavyBuzz = 0.05f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
void Play(const eng::Ref<eng::ParticleSystem>& fx) {
    if (eng::ParticleSystem* p = fx.Get()) p->Play();
}
void Stop(const eng::Ref<eng::ParticleSystem>& fx) {
    if (eng::ParticleSystem* p = fx.Get()) p->Stop();
}
// Sets x and z to 1 as well, so the scaled transforms must be built for a width of 1.
void ScaleY(const eng::Ref<eng::Transform>& t, float y) {
    if (eng::Transform* x = t.Get()) x->SetLocalScale({1.f, y, 1.f});
}
}  // namespace

const std::vector<std::string>& InteractableScienceLab::CheerStates() {
    static const std::vector<std::string> states{"Cheer", "HappyJump", "ClapStand", "Victory"};
    return states;
}

// Wraps around the list, so a class of any size is covered: with four states, place 5 gives 5 % 4
// = 1, which is HappyJump.
const std::string& InteractableScienceLab::CheerFor(size_t place) {
    const auto& states = CheerStates();
    return states[place % states.size()];
}

void InteractableScienceLab::Awake() {
    BaseInteractable::Awake();
    Arm(false);
}

void InteractableScienceLab::Start() {
    BaseInteractable::Start();
    // The resting places must be read before a flask is first picked, since PlaceHeldFlask sends
    // the flasks back to them.
    if (eng::SceneObject* b = blueFlask.Get()) _blueFlaskOrgPos = b->transform().localPosition();
    if (eng::SceneObject* o = orangeFlask.Get()) _orangeFlaskOrgPos = o->transform().localPosition();
    if (eng::MeshRenderer* r = fillMesh.Get()) _runtimeFillMaterial = r->material();
}

void InteractableScienceLab::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &InteractableScienceLab::OnTaskActivated);
}

void InteractableScienceLab::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &InteractableScienceLab::OnTaskActivated);
    // Buzzing started during a pour or the reaction must not go on once the object is disabled.
    StopHaptics();
}

void InteractableScienceLab::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

void InteractableScienceLab::OnTaskActivated(std::shared_ptr<Task> task) {
    // A task for another mini game is ignored, as is one that arrives while the lab is running.
    // The accepted one is kept, because StartLab reads its characters and OpenPanel reports it as
    // started.
    if (!task || task->taskMiniGameType != gameType || running()) return;
    _thisTask = std::move(task);
    Arm(true);
}

void InteractableScienceLab::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || running()) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
}

void InteractableScienceLab::IdleInteraction(IPickable* pickable) {
    BaseInteractable::IdleInteraction(pickable);
    StartLab();
}

void InteractableScienceLab::StartLab() {
    // The list is rebuilt for each run. Characters that cannot be found are left out, so a place
    // in the list may differ from the place in the task.
    students.clear();
    if (_thisTask)
        for (const TaskAi& who : _thisTask->taskCharacters)
            if (InteractableStudent* s =
                    EventManager::Character::GetAIByName.Raise(who.character).value_or(nullptr))
                students.push_back(s);
    _frame.TakeOverPlayer(true);
    Arm(false);
    // Both flasks count as full and none as held, whatever the previous run left behind.
    blueFillAmount = orangeFillAmount = 1.f;
    pickedFlaskIndex = kNoFlask;
    isFilling = false;
    EventManager::UI::DoFadeAnim.Raise(kFadeSeconds);
    eng::Ref<InteractableScienceLab> self = this;
    eng::Tween::DelayedCall(kCutAt, [self] {
        if (self) self->OpenPanel();
    }).SetTarget(*this);
}

void InteractableScienceLab::OpenPanel() {
    eng::Camera* own = labCamera.Get();
    // Checked before the task is reported as started and before the player's hands and camera are
    // switched off.
    if (!own) return _frame.Abandon("its lab camera");
    EventManager::Tasks::StartTaskMiniGame.Raise(_thisTask);
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    if (eng::Camera* player = ActivityHandBack::PlayerCamera()) player->SetEnabled(false);
    own->SetEnabled(true);
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_ScienceLab, CanvasType::ScreenSpace).value_or(nullptr);
    UI_ScienceLab* panel = opened ? opened->GetComponent<UI_ScienceLab>() : nullptr;
    // No panel, or one without the right component: what did open is closed and the lab camera
    // goes off again before the frame abandons the run.
    if (!panel) {
        if (opened) UIPanel::CloseOrDestroy(*opened);
        own->SetEnabled(false);
        return _frame.Abandon("the panel UI_ScienceLab");
    }
    uiPanel = panel;
    panel->Init(*this, *own);
}

eng::Transform* InteractableScienceLab::Flask(int index) const {
    // Any index other than 0 gives the orange flask, kNoFlask included, so callers that may hold
    // no flask test for it themselves.
    const eng::Ref<eng::SceneObject>& f = index == 0 ? blueFlask : orangeFlask;
    return f ? &f->transform() : nullptr;
}

void InteractableScienceLab::PickFlask(int index) {
    eng::Transform* flask = Flask(index);
    eng::Transform* pos = (index == 0 ? blueFlaskPos : orangeFlaskPos).Get();
    // The target's local position is used as it is, so the flask lands on the marker only if both
    // have the same parent space.
    if (flask && pos) eng::DOLocalMove(*flask, pos->localPosition(), kStep).SetTarget(*flask);
    pickedFlaskIndex = index;
}

void InteractableScienceLab::Tint(eng::Color c) {
    if (_runtimeFillMaterial) _runtimeFillMaterial->color = c;
}

eng::Color InteractableScienceLab::Tint() const {
    // White stands in when there is no fill material, so the colour step in UpdateFill still has a
    // value to work from.
    return _runtimeFillMaterial ? _runtimeFillMaterial->color : eng::Color::White();
}

void InteractableScienceLab::UpdateFill(float val, float dt) {
    const bool blue = val <= 0.5f;
    if (blue) {
        blueFillAmount = 1.f - 2.f * val;
        ScaleY(blueSolution, blueFillAmount);
        // Set only on the first call of a pour, which is why it stands before isFilling is turned
        // on below.
        if (!isFilling) Tint(blueFillColor);
    } else {
        orangeFillAmount = 1.f - 2.f * (val - 0.5f);
        ScaleY(orangeSolution, orangeFillAmount);
        const eng::Color c = Tint();
        // Moves part of the remaining way to purple on each call: with dt 0.02 the share is 0.02 *
        // 0.5 = 1 percent. The clamp keeps a very long frame from overshooting the colour.
        Tint(c + (purpleFillColor - c) * std::clamp(dt * kColourRate, 0.f, 1.f));
    }
    // Tilt, sound and particles start once per pour. StopFill has to come between the blue and the
    // orange pour, or the second flask would not tilt. The two tilt in opposite directions.
    if (!isFilling) {
        if (eng::Transform* flask = Flask(blue ? 0 : 1))
            eng::DOLocalRotate(*flask, {blue ? -kTilt : kTilt, 0.f, 0.f}, kStep).SetTarget(*flask);
        if (eng::AudioSource* s = fillSound.Get()) s->Play();
        Play(blue ? blueVfx : orangeVfx);
        Play(flaskFillVfx);
        isFilling = true;
    }
    // Called on each update, but PlayHaptics ignores it while the buzz is already running.
    PlayHaptics(Buzz::Light);
    // The receiving flask rises with the whole value, so it is half full when blue is empty.
    if (eng::SceneObject* f = flaskFill.Get()) f->transform().SetLocalScale({1.f, val, 1.f});
}

void InteractableScienceLab::StopFill() {
    // Without a held flask the index falls through to orange, hence the second test; otherwise
    // that flask would be turned without having been picked.
    if (eng::Transform* flask = Flask(pickedFlaskIndex == 0 ? 0 : 1); flask && pickedFlaskIndex != kNoFlask)
        eng::DOLocalRotate(*flask, eng::Vector3{0.f}, kStep).SetTarget(*flask);
    isFilling = false;
    Stop(blueVfx);
    Stop(orangeVfx);
    Stop(flaskFillVfx);
    if (eng::AudioSource* s = fillSound.Get()) s->Pause();
    StopHaptics();
}

void InteractableScienceLab::PlaceHeldFlask() {
    // StopFill must run before the reaction: it ends the light buzz, and PlayHaptics would refuse
    // the heavy one while that still runs.
    StopFill();
    const int picked = pickedFlaskIndex;
    if (eng::Transform* flask = Flask(picked == 0 ? 0 : 1); flask && picked != kNoFlask)
        eng::DOLocalMove(*flask, picked == 0 ? _blueFlaskOrgPos : _orangeFlaskOrgPos, kStep)
            .SetTarget(*flask);
    // Index 1 is the orange flask, the second to be poured, so putting it back sets off the
    // reaction. Blue just returns to its place.
    if (picked == 1) StartReaction();
    pickedFlaskIndex = kNoFlask;
}

void InteractableScienceLab::PlayHaptics(Buzz type) {
    // A running buzz is not replaced; to change its strength, StopHaptics has to be called first.
    if (_haptics.running() || type == Buzz::None) return;
    _buzz = type;
    if (type == Buzz::Light)
        _haptics.Start(*this, kLightBuzz, eng::HapticType::LightImpact, eng::HapticType::MediumImpact);
    else
        _haptics.Start(*this, kHeavyBuzz, eng::HapticType::MediumImpact, eng::HapticType::HeavyImpact);
}

void InteractableScienceLab::StopHaptics() {
    _haptics.Stop(*this);
    _buzz = Buzz::None;
}

void InteractableScienceLab::StartReaction() {
    PlayHaptics(Buzz::Heavy);
    if (reactionSound) EventManager::Sounds::PlaySoundOneShotClip.Raise(reactionSound, 1.f);
    if (eng::Camera* cam = labCamera.Get())
        eng::DOShakePosition(cam->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness)
            .SetTarget(cam->transform());
    Play(fillCompleteVfx);
    eng::Ref<InteractableScienceLab> self = this;
    // The rest of the activity runs on delayed calls from this moment, each with this object as
    // its target. Those that use the object check that it still exists.
    eng::Tween::DelayedCall(kCheerAt, [self] {
        if (self) self->Cheer();
    }).SetTarget(*this);
    eng::Tween::DelayedCall(kLevelUpAt, [] {
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::XpLevelUp, 1.f);
    }).SetTarget(*this);
    eng::Tween::DelayedCall(kCloseAt, [self] {
        if (self) self->Close();
    }).SetTarget(*this);
}

void InteractableScienceLab::Cheer() {
    if (fireworkSound) EventManager::Sounds::PlaySoundOneShotClip.Raise(fireworkSound, 1.f);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::CrowdCheer, 1.f);
    for (size_t i = 0; i < students.size(); ++i)
        if (InteractableStudent* s = students[i].Get())
            if (AI_Animator* a = s->animator()) a->CrossFadeState(CheerFor(i));
    // Ends the heavy buzz that StartReaction began.
    StopHaptics();
    Play(fireworkVfx);
    if (eng::Camera* cam = labCamera.Get())
        eng::DOLocalRotate(cam->transform(), {kCheerPitch, kRestYaw, 0.f}, kStep).SetTarget(cam->transform());
}

void InteractableScienceLab::Close() {
    // The pupils put away what they hold and go back to patrolling before the player gets control.
    for (const auto& ref : students)
        if (InteractableStudent* s = ref.Get()) {
            if (AI_ItemRefrences* items = s->items()) items->DisableAllItems();
            s->StartPatrolForcefully(kPatrolDelay);
        }
    StopHaptics();
    eng::Ref<InteractableScienceLab> self = this;
    // The first callback closes the panel; the second starts the camera flight.
    _frame.HandBack(
        InteractionTarget::ScienceLab,
        [self] {
            if (!self) return;
            if (UI_ScienceLab* panel = self->uiPanel.Get()) panel->Close();
            self->uiPanel = nullptr;
        },
        [self] {
            if (self) self->HandOverCamera();
        });
}

void InteractableScienceLab::HandOverCamera() {
    eng::Camera* own = labCamera.Get();
    eng::Camera* player = ActivityHandBack::PlayerCamera();
    // The hand-back switched the player camera on; the lab camera flies to it before it shows.
    if (!own || !player) {
        // Without both cameras there is no flight, so the solutions are refilled at once instead
        // of at its end.
        ScaleY(blueSolution, 1.f);
        ScaleY(orangeSolution, 1.f);
        return;
    }
    player->SetEnabled(false);
    own->SetEnabled(true);
    eng::Transform& t = own->transform();
    // Ends a shake or tilt still running on the camera, which would otherwise fight the flight. It
    // also has to come before the position is saved, so that the saved value does not change
    // afterwards.
    eng::Tween::Kill(t);
    const eng::Vector3 savedPos = t.position();
    const float savedFov = own->fieldOfView;
    eng::Ref<eng::Camera> ownRef = own;
    eng::Ref<eng::Camera> playerRef = player;
    eng::Ref<InteractableScienceLab> self = this;
    eng::DOMove(t, player->transform().position(), kHandOverMove).SetTarget(t);
    // This tween belongs to the camera and not to its transform, so it can be stopped separately
    // below.
    eng::Tween::To<float>(
        *own, [ownRef] { return ownRef ? ownRef->fieldOfView : 0.f; },
        [ownRef](float v) {
            if (ownRef) ownRef->fieldOfView = v;
        },
        player->fieldOfView, kHandOverFov)
        .SetEase(eng::Ease::OutCubic);
    eng::DORotate(t, player->transform().eulerAngles(), kHandOverMove)
        .SetTarget(t)
        .OnComplete([self, ownRef, playerRef, savedPos, savedFov] {
            if (!self) return;
            ScaleY(self->blueSolution, 1.f);
            ScaleY(self->orangeSolution, 1.f);
            if (playerRef) playerRef->SetEnabled(true);
            if (eng::Camera* c = ownRef.Get()) {
                // The zoom is only halfway through its second here; left running, it would
                // overwrite the field of view restored below.
                eng::Tween::Kill(*c);
                c->SetEnabled(false);
                c->transform().SetPosition(savedPos);
                c->fieldOfView = savedFov;
                // The camera is already off, so its turn back to the resting angle, ready for the
                // next run, is not seen.
                eng::DOLocalRotate(c->transform(), {kRestPitch, kRestYaw, 0.f}, kStep)
                    .SetTarget(c->transform());
            }
        });
}

std::string InteractableScienceLab::reactionSoundName() const {
    return reactionSound ? reactionSound->name : std::string{};
}
void InteractableScienceLab::SetReactionSoundName(const std::string& name) {
    // An empty name clears the clip, which StartReaction takes as no sound.
    reactionSound = name.empty() ? nullptr : eng::AudioClip::Load(name);
}
std::string InteractableScienceLab::fireworkSoundName() const {
    return fireworkSound ? fireworkSound->name : std::string{};
}
void InteractableScienceLab::SetFireworkSoundName(const std::string& name) {
    fireworkSound = name.empty() ? nullptr : eng::AudioClip::Load(name);
}

void InteractableScienceLab::Reflect(eng::FieldTable<InteractableScienceLab>& f) {
    using T = InteractableScienceLab;
    // The third argument, where given, is the field's default. The two sounds are exposed as names
    // through getter and setter pairs, so setting one loads its clip.
    f.Add("gameType", &T::gameType, TaskMiniGameType::None)
        .Add("blueFlask", &T::blueFlask)
        .Add("orangeFlask", &T::orangeFlask)
        .Add("blueSolution", &T::blueSolution)
        .Add("orangeSolution", &T::orangeSolution)
        .Add("blueFlaskPos", &T::blueFlaskPos)
        .Add("orangeFlaskPos", &T::orangeFlaskPos)
        .Add("blueVfx", &T::blueVfx)
        .Add("orangeVfx", &T::orangeVfx)
        .Add("blueOutline", &T::blueOutline)
        .Add("orangeOutline", &T::orangeOutline)
        .Add("blueFillColor", &T::blueFillColor, eng::Color{0.2f, 0.45f, 1.f, 1.f})
        .Add("purpleFillColor", &T::purpleFillColor, eng::Color{0.6f, 0.2f, 0.8f, 1.f})
        .Add("flaskFill", &T::flaskFill)
        .Add("fillMesh", &T::fillMesh)
        .Add("flaskFillVfx", &T::flaskFillVfx)
        .Add("fillCompleteVfx", &T::fillCompleteVfx)
        .Add("fireworkVfx", &T::fireworkVfx)
        .Add("trigger", &T::trigger)
        .Add("zone", &T::zone)
        .Add("labCamera", &T::labCamera)
        .Add("fillSound", &T::fillSound)
        .AddProperty<std::string>("reactionSound", &T::reactionSoundName, &T::SetReactionSoundName,
                                  std::string{})
        .AddProperty<std::string>("fireworkSound", &T::fireworkSoundName, &T::SetFireworkSoundName,
                                  std::string{});
}

}  // namespace game
