#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/UIPanels.h"

namespace eng {
class ParticleImage;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The coin wallet of one canvas: answers the hub's credits and debits meant for its canvas, changes the
/// saved balance and flies a coin burst to the counter. One per canvas kind, so each notification
/// changes the balance once.
class CashManager : public eng::Behaviour {
public:
    /// Seconds (real time) the coins take to reach the counter.
    static constexpr float kArriveSeconds = 2.f;
    /// Seconds (real time) after which the burst goes back to its resting place.
    static constexpr float kResetSeconds = 3.f;
    static constexpr float kSpendSoundSeconds = 1.75f;

    /// The coin burst that flies to a target.
    eng::Ref<eng::ParticleImage> _particles;
    /// Not read.
    eng::Ref<eng::ParticleImage> _SingleParticle;
    /// The canvas this wallet serves.
    CanvasType canvas = CanvasType::ScreenSpace;

    /// Credit: the balance changes and is saved at once; the counter follows when the coins arrive.
    void CollectCash(int amount, eng::Vector3 targetPosition, eng::Transform* flyTo, CanvasType canvasType);
    /// Debit at once, without checking the balance (callers check before charging).
    void SpendCash(int amount, eng::Vector3 cashPosition, eng::Transform* pos, CanvasType canvasType);
    /// Shows the current balance on every counter.
    void UpdateCash();
    void PopCash(int amount, eng::Vector3 pos);
    void CashCollectSound();
    void ResetParticleProperties();

    static void Reflect(eng::FieldTable<CashManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FlyCoins(eng::Vector3 from, eng::Transform& to);
    eng::Routine CoinsArrive();
    eng::Routine ResetParticlesLater();
    eng::Routine SpendSoundLater();
};

}  // namespace game
