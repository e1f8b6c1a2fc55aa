/*
 * Runs a timing game in which a stick must strike while the swinging target passes near the
 * vertical. Events for hit, stop and close are hooked while the component is enabled, and a
 * matching start resets the round and begins the swing. Each accepted press plays the stroke at
 * once, then tests the angle after a delay. _swingAngle is shared by the swing and the return to
 * rest, which replace each other by killing the tweens on the same transform.
 */
#include "game/powerups/PinataMiniGame.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/progression/AudioClipField.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
constexpr float kToStartPose = 0.01f;
constexpr float kBackToRest = 1.f;
constexpr const char* kCheers[] = {"Amazing!", "Good Shot!"};
}  // namespace

// Brings an angle into -180 to 180, so that values read back from a rotation compare around zero:
// 350 becomes -10, and 725 becomes 5.
float PinataMiniGame::NormalizeAngle(float angle) {
    angle = std::fmod(angle, 360.f);
    if (angle > 180.f) angle -= 360.f;
    if (angle < -180.f) angle += 360.f;
    return angle;
}

bool PinataMiniGame::InHitWindow(float angle) {
    // Read back from a rotation, an angle set to 10° comes out a hair under it; it still lies on the edge.
    const float a = std::round(NormalizeAngle(angle) * 1000.f) / 1000.f;
    // Both bounds are exclusive, and the rounding above turns 9.9999 into 10 before the
    // comparison.
    return a > -HitWindow && a < HitWindow;
}

void PinataMiniGame::OnEnable() {
    HookHub(true);
}

void PinataMiniGame::OnDisable() {
    HookHub(false);
}

// Attaching and detaching share one list, so whatever OnEnable hooks OnDisable also unhooks.
void PinataMiniGame::HookHub(bool attach) {
    eng::Hook(attach, OnHitClicked, this, &PinataMiniGame::Hit);
    eng::Hook(attach, OnClickStop, this, &PinataMiniGame::PauseGame);
    eng::Hook(attach, OnClickClose, this, &PinataMiniGame::CloseGame);
    if (attach)
        AttachPowerup(this);
    else
        DetachPowerup(this);
}

void PinataMiniGame::StartPowerup(PowerupType type) {
    // A start while a game runs starts it again: the replay comes this way.
    if (type != powerupType) return;
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(type);
    StartGame();
}

void PinataMiniGame::StartGame() {
    DisableHUD();
    PowerupFrame::KeepGameTimeAfterAds(*this, true);
    if (eng::Camera* cam = gameCam.Get()) _frame.UseOwnCamera(*cam);
    if (eng::Animator* stick = stickAnim.Get()) stick->gameObject().SetActive(true);
    // A replay may follow a burst that hid the target, so it is shown again along with the fresh
    // health and cooldown.
    if (eng::SceneObject* p = pinata.Get()) p->SetActive(true);
    health = pinataHealth;
    onCoolDown = false;
    StartSwinging();
    // Undoes PauseGame, which leaves the stick's animator disabled.
    if (eng::Animator* stick = stickAnim.Get()) stick->SetEnabled(true);
    std::optional<eng::SceneObject*> opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_PinataSmashing, CanvasType::ScreenSpace);
    // An empty optional means that no handler answered, a null pointer that the handler had no
    // panel to give. Either is only logged, and the round goes on.
    if (!opened || !*opened)
        eng::Log::Error("{}: the UI_PinataSmashing panel did not open", transform().Path());
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:PinataMiniGame:Start");
}

void PinataMiniGame::StartSwinging() {
    eng::SceneObject* p = pinata.Get();
    if (!p) return;
    eng::Transform& t = p->transform();
    // On a restart the previous endless swing is still bound to this transform and would fight the
    // new one.
    eng::Tween::Kill(t);
    // Without normalising, a target resting at -20 could read as 340 and turn almost a full circle
    // to reach the start pose.
    _swingAngle = NormalizeAngle(t.localEulerAngles().x);
    eng::Ref<PinataMiniGame> self = this;
    eng::Ref<eng::Transform> swung = &t;
    // The tween works on the stored float, not on angles read back from the transform, because
    // those can jump between equivalent values when the swing crosses zero.
    auto get = [self] { return self ? self->_swingAngle : 0.f; };
    auto set = [self, swung](float x) {
        if (!self || !swung) return;
        self->_swingAngle = x;
        swung->SetLocalEulerAngles({x, 0.f, 0.f});
    };
    // The first tween all but snaps to +SwingAmplitude. Only then does the endless one start, so
    // it sweeps evenly between the two extremes, each pass taking SweepSeconds.
    eng::Tween::To<float>(t, get, set, SwingAmplitude, kToStartPose).OnComplete([swung, get, set] {
        if (!swung) return;
        eng::Tween::To<float>(*swung, get, set, -SwingAmplitude, SweepSeconds)
            .SetLoops(-1, eng::LoopType::Yoyo);
    });
}

void PinataMiniGame::Hit() {
    if (onCoolDown) return;
    // The cooldown starts with the press, whether or not the stroke lands; presses during it are
    // dropped without sound or animation.
    onCoolDown = true;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Swoosh, 1.f);
    if (eng::Animator* stick = stickAnim.Get()) stick->SetTrigger("Shot");
    eng::Ref<PinataMiniGame> self = this;
    // Both delays count from the press, not from each other. The references let the callbacks do
    // nothing if the component has gone by then.
    eng::Tween::DelayedCall(HitTestDelay, [self] {
        if (self) self->HitTest();
    }).SetTarget(*this);
    eng::Tween::DelayedCall(CoolDown, [self] {
        if (self) self->onCoolDown = false;
    }).SetTarget(*this);
}

void PinataMiniGame::HitTest() {
    const eng::SceneObject* p = pinata.Get();
    // The angle is read now, not at the press, so the player has to aim ahead by HitTestDelay.
    if (!p || !InHitWindow(p->transform().localEulerAngles().x)) return;
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(hitSound, 1.f);
    const std::string cheer = kCheers[eng::Random::Range(0, 2)];
    if (eng::SceneObject* shaken = pinataObj.Get())
        eng::DOShakeScale(shaken->transform(), 0.25f, eng::Vector3{0.3f}, 10, 90.f, true);
    OnHitPinata.RaiseIfHeard(cheer);
    const int before = health;
    --health;
    // Uses the health from before this hit: starting at 3, the hits that find 3 and 2 play the
    // small effect, and the one that finds 1 goes on to the burst.
    if (before != 1) {
        if (eng::ParticleSystem* particle = hitParticle.Get()) particle->Play();
        return;
    }
    if (eng::SceneObject* whole = pinata.Get()) {
        // The swing loops forever, so it has to be ended explicitly before the target is hidden.
        eng::Tween::Kill(whole->transform());
        whole->SetActive(false);
    }
    if (eng::ParticleSystem* blast = explosionParticle.Get()) blast->Play();
}

void PinataMiniGame::PauseGame() {
    if (eng::Animator* stick = stickAnim.Get()) stick->SetEnabled(false);
    eng::SceneObject* p = pinata.Get();
    if (!p) return;
    eng::Transform& t = p->transform();
    eng::Tween::Kill(t);
    // Picks up the angle where the swing was cut off, so the target eases back to 0 from there
    // without a jump.
    _swingAngle = NormalizeAngle(t.localEulerAngles().x);
    eng::Ref<PinataMiniGame> self = this;
    eng::Ref<eng::Transform> swung = &t;
    eng::Tween::To<float>(
        t, [self] { return self ? self->_swingAngle : 0.f; },
        [self, swung](float x) {
            if (!self || !swung) return;
            self->_swingAngle = x;
            swung->SetLocalEulerAngles({x, 0.f, 0.f});
        },
        0.f, kBackToRest);
}

void PinataMiniGame::CloseGame() {
    EnableHUD();
    // A burst leaves the target hidden; it is shown again for the time between games.
    if (eng::SceneObject* p = pinata.Get()) p->SetActive(true);
    if (eng::Animator* stick = stickAnim.Get()) stick->gameObject().SetActive(false);
    // Pairs with the call in StartGame that passes true.
    PowerupFrame::KeepGameTimeAfterAds(*this, false);
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->EnableAllItemsOfType(powerupType);
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:PinataMiniGame:End");
}

void PinataMiniGame::DisableHUD() {
    _frame.TakeOut();
}

void PinataMiniGame::EnableHUD() {
    _frame.Restore();
}

void PinataMiniGame::Reflect(eng::FieldTable<PinataMiniGame>& f) {
    f.Add("powerupType", &PinataMiniGame::powerupType, PowerupType::PinataMiniGame)
        .Add("hitSound", &PinataMiniGame::hitSound)
        .Add("gameCam", &PinataMiniGame::gameCam)
        .Add("pinata", &PinataMiniGame::pinata)
        .Add("pinataObj", &PinataMiniGame::pinataObj)
        .Add("stickAnim", &PinataMiniGame::stickAnim)
        .Add("hitParticle", &PinataMiniGame::hitParticle)
        .Add("explosionParticle", &PinataMiniGame::explosionParticle)
        .Add("pinataHealth", &PinataMiniGame::pinataHealth, 3);
}

}  // namespace game
