/*
 * Applies cash credits and debits to the saved balance and plays the coin burst, sound and counter
 * update around them. Both handlers drop calls meant for another canvas. A credit is saved at once
 * but shown only when CoinsArrive wakes, while a debit shows at once and only its sound waits. The
 * delays run in real time.
 */
#include "game/progression/CashManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"

namespace game {

namespace {
// The coins land a little before the counter moves, so the pulse reads as their arrival.
constexpr float kFlySeconds = 1.5f;
}  // namespace

void CashManager::OnEnable() {
    EventManager::Economy::AddCash.Attach(this, &CashManager::CollectCash);
    EventManager::Economy::ConsumeCash.Attach(this, &CashManager::SpendCash);
}

void CashManager::OnDisable() {
    EventManager::Economy::AddCash.Detach(this, &CashManager::CollectCash);
    EventManager::Economy::ConsumeCash.Detach(this, &CashManager::SpendCash);
}

void CashManager::CollectCash(int amount, eng::Vector3 targetPosition, eng::Transform* flyTo,
                              CanvasType canvasType) {
    if (canvasType != canvas) return;
    // Saved before any animation: a scene that ends while the coins fly must not lose them.
    UserPrefs::SetTotalCash(eng::AddSaturated(UserPrefs::totalCash(), amount));
    // Without a target no coins fly, but the counter and sound still wait for the arrival time.
    if (flyTo) FlyCoins(targetPosition, *flyTo);
    StartRoutine(CoinsArrive());
}

void CashManager::SpendCash(int amount, eng::Vector3 cashPosition, eng::Transform* pos,
                            CanvasType canvasType) {
    if (canvasType != canvas) return;
    if (pos) FlyCoins(cashPosition, *pos);
    // Spending adds the negated amount: 30 spent from 100 adds -30 and leaves 70. The lowest int
    // has no positive counterpart, so the largest int stands in for it instead of an overflowing
    // negation.
    UserPrefs::SetTotalCash(eng::AddSaturated(
        UserPrefs::totalCash(),
        amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount));
    StartRoutine(SpendSoundLater());
    UpdateCash();
}

void CashManager::UpdateCash() {
    EventManager::UI::UpdateCashText.RaiseIfHeard(UserPrefs::totalCash());
}

// Credits directly, with no canvas filter, burst, sound or wait; the position is ignored.
void CashManager::PopCash(int amount, eng::Vector3 /*pos*/) {
    UserPrefs::SetTotalCash(eng::AddSaturated(UserPrefs::totalCash(), amount));
    UpdateCash();
}

void CashManager::CashCollectSound() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::GemsCollect, 1.f);
}

void CashManager::ResetParticleProperties() {
    eng::ParticleImage* particles = _particles.Get();
    if (!particles) return;
    // Only a RectTransform has an anchored position, so with a plain transform nothing is moved.
    if (auto* rect = dynamic_cast<eng::RectTransform*>(&particles->transform()))
        rect->SetAnchoredPosition(eng::Vector2{0.f});
}

void CashManager::FlyCoins(eng::Vector3 from, eng::Transform& to) {
    eng::ParticleImage* particles = _particles.Get();
    if (!particles) return;
    eng::Transform& t = particles->transform();
    // An earlier flight still running would otherwise pull the burst away from its new starting
    // point.
    eng::Tween::Kill(t);
    t.SetPosition(from);
    particles->Play();
    // Real time, so coins still reach the counter behind a panel that pauses the game.
    eng::DOMove(t, to.position(), kFlySeconds).SetEase(eng::Ease::InQuad).SetUpdate(true);
    // For a single burst the reset at 3 s comes well after the 1.5 s flight, so it does not cut
    // the move short.
    StartRoutine(ResetParticlesLater());
}

eng::Routine CashManager::CoinsArrive() {
    co_await eng::RealSeconds(kArriveSeconds);
    UpdateCash();
    CashCollectSound();
}

eng::Routine CashManager::ResetParticlesLater() {
    co_await eng::RealSeconds(kResetSeconds);
    ResetParticleProperties();
}

eng::Routine CashManager::SpendSoundLater() {
    co_await eng::RealSeconds(kSpendSoundSeconds);
    CashCollectSound();
}

void CashManager::Reflect(eng::FieldTable<CashManager>& f) {
    f.Add("_particles", &CashManager::_particles)
        .Add("_SingleParticle", &CashManager::_SingleParticle)
        .Add("canvas", &CashManager::canvas, CanvasType::ScreenSpace);
}

}  // namespace game
