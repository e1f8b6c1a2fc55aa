/*
 * Runs a stand that stays dormant until its day, then drives a turning sign and two animated pets,
 * and opens the customisation panel for the player. Start either wakes it at once through Init or
 * waits for the day-start event, and Init launches two endless routines that poll at their own
 * pace. The panel is reached by two paths, a countdown begun on entering the trigger and a direct
 * idle interaction, and both end in OpenShop. The target that sign and pets react to is static, so
 * the stands share one.
 */
#include "game/household/InteractablePetShop.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/AudioClipField.h"
#include "game/progression/DayData.h"
#include "game/rewards/UI_Customization.h"

namespace game {

namespace {
constexpr float kSignStep = 0.5f;
constexpr float kPetStep = 1.f;
constexpr float kCrossFade = 1.f;
}  // namespace

bool InteractablePetShop::isAvailable() const {
    // The saved index falls back to 0 when nothing is stored, so level 1 is open from the start,
    // while level 3 needs a saved index of 2.
    return UserPrefs::GetValue("CurrentDay", 0) + 1 >= enablesAtLevel;
}

void InteractablePetShop::Start() {
    HouseholdInteractable::Start();
    // Counting from now holds back the first animation change until more than kAnimSeconds have
    // passed, even if the player is already near.
    _animChangeTime = eng::Time::time();
    if (isAvailable())
        Init();
    else
        EventManager::Day::OnDayStart.Attach(this, &InteractablePetShop::CheckAvailability);
}

void InteractablePetShop::OnDisable() {
    EventManager::Day::OnDayStart.Detach(this, &InteractablePetShop::CheckAvailability);
    HouseholdInteractable::OnDisable();
}

// A day that starts before the stand's own day leaves it dormant; it wakes once, on its day.
void InteractablePetShop::CheckAvailability(std::shared_ptr<DayData> /*day*/) {
    if (!isAvailable()) return;
    EventManager::Day::OnDayStart.Detach(this, &InteractablePetShop::CheckAvailability);
    Init();
}

void InteractablePetShop::Init() {
    // A second call must not start a second pair of routines.
    if (_alive) return;
    _alive = true;
    if (!visualTarget)
        if (GameManager* gm = GameManager::Instance())
            if (PlayerReferenceManager* refs = gm->PlayerReferenceManager.Get())
                visualTarget = eng::Ref<eng::Transform>(&refs->transform());
    // With no target at this moment the sign routine is not started, but the pet routine still is,
    // and it keeps the animators off while there is no target.
    if (visualTarget) StartRoutine(SignRoutine());
    StartRoutine(PetRoutine());
}

eng::Routine InteractablePetShop::SignRoutine() {
    co_await eng::Seconds(kSignStep);
    for (;;) {
        co_await eng::Seconds(kSignStep);
        eng::Transform* sign = _canvas.Get();
        eng::Transform* target = visualTarget.Get();
        // Either ref may have emptied since the last pass; going back to the wait keeps the loop
        // yielding.
        if (!sign || !target) continue;
        // Only the yaw of this result is kept: a yaw of 30 degrees becomes 210, and any tilt
        // towards a higher or lower target is dropped.
        sign->LookAt(*target);
        // Upright, with its front to the player.
        sign->SetEulerAngles({0.f, sign->eulerAngles().y + 180.f, 0.f});
    }
}

eng::Routine InteractablePetShop::PetRoutine() {
    for (;;) {
        eng::Transform* target = visualTarget.Get();
        if (target && glm::length(target->position() - transform().position()) < kNearDistance) {
            // The check runs once per kPetStep, so a change comes at the first pass after more
            // than 5 s. A player who returns after a longer absence gets one at the next pass,
            // which also switches the animators back on.
            if (eng::Time::time() - _animChangeTime > kAnimSeconds) PlayNextAnimations();
        } else {
            SetPetsAnimating(false);
        }
        co_await eng::Seconds(kPetStep);
    }
}

void InteractablePetShop::SetPetsAnimating(bool on) {
    if (eng::Animator* cat = catAnim.Get()) cat->SetEnabled(on);
    if (eng::Animator* dog = dogAnim.Get()) dog->SetEnabled(on);
}

void InteractablePetShop::PlayNextAnimations() {
    // Only the first two clips take part in the draw, however long the list is.
    const size_t clips = std::min<size_t>(sounds.size(), 2);
    if (clips > 0)
        if (auto clip = sounds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips)))])
            EventManager::Sounds::PlaySoundOneShotClip.Raise(clip, kSoundVolume);
    // Set before the empty-list return, so that the sound keeps its 5 s spacing even with no
    // animations to play.
    _animChangeTime = eng::Time::time();
    if (animationList.empty()) return;
    const int count = static_cast<int>(animationList.size());
    for (eng::Animator* pet : {catAnim.Get(), dogAnim.Get()}) {
        if (pet) {
            pet->SetEnabled(true);
            pet->CrossFade(animationList[static_cast<size_t>(selectedAnim % count)], kCrossFade);
        }
        // Advances for a missing pet too. With three names the cat gets 0 and the dog 1, then the
        // cat 2 and the dog 0, so the two differ within a round.
        selectedAnim = (selectedAnim + 1) % count;
    }
}

void InteractablePetShop::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (!_alive || !isAvailable() || GameManager::isDayCompleted) return;
    StartFill();
}

void InteractablePetShop::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || GameManager::isDayCompleted) return;
    StopFill();
}

void InteractablePetShop::StartFill() {
    eng::Ref<InteractablePetShop> self(this);
    EventManager::UI::StartInteractionCountdown.Raise([self] {
        if (InteractablePetShop* shop = self.Get()) shop->OnFillComplete();
    });
}

void InteractablePetShop::StopFill() {
    EventManager::UI::StopInteractionCountdown.Raise();
}

void InteractablePetShop::OnFillComplete() {
    StopFill();
    // The day may have ended while the countdown ran, so the check made on entry is repeated here.
    if (!GameManager::isDayCompleted) OpenShop();
}

void InteractablePetShop::IdleInteraction(IPickable* /*pickable*/) {
    OpenShop();
    StopFill();
}

void InteractablePetShop::OpenShop() {
    eng::SceneObject* panel =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_Customization, CanvasType::ScreenSpace)
            .value_or(nullptr);
    // The panel may be null or be gone before the delay ends, so the callback looks it up again
    // through a ref.
    eng::Ref<eng::SceneObject> opened(panel);
    eng::Tween::DelayedCall(kTabDelay, [opened] {
        if (eng::SceneObject* p = opened.Get())
            if (UI_Customization* ui = p->GetComponent<UI_Customization>())
                ui->OpenAtCategory(CustomizationCharacter::Pet, CategoryType::NONE);
    }).SetTarget(*this);
}

void InteractablePetShop::Reflect(eng::FieldTable<InteractablePetShop>& f) {
    f.Add("_canvas", &InteractablePetShop::_canvas)
        .Add("dogAnim", &InteractablePetShop::dogAnim)
        .Add("catAnim", &InteractablePetShop::catAnim)
        .Add("sounds", &InteractablePetShop::sounds)
        .Add("animationList", &InteractablePetShop::animationList,
             std::vector<std::string>{"Idle", "Jump", "Eat"})
        .Add("enablesAtLevel", &InteractablePetShop::enablesAtLevel, 1);
}

}  // namespace game
