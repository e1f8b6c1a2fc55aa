/*
 * Runs a punching-bag round from start to stop. StartPunch takes parts of play away and then
 * chains the walk, the look and the panel, each step beginning when the one before completes.
 * OpenPanel connects the panel's punch and stop events to HitPunch and StopPunch. _running spans
 * the round, blocking a second start and breaking the chain if the round ends midway, while
 * canPunch spaces out single punches. StopPunch disconnects the panel, restores play and schedules
 * the stations' return.
 */
#include "game/powerups/PunchingBag.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/PlayerLook.h"
#include "game/powerups/PowerupSupport.h"
#include "game/powerups/UI_PunchBag.h"
#include "game/progression/AudioClipField.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

void PunchingBag::OnEnable() {
    AttachPowerup(this, true);
}

void PunchingBag::OnDisable() {
    DetachPowerup(this, true);
}

void PunchingBag::StartPowerup(PowerupType type) {
    if (type == _powerupType) StartPunch();
}

void PunchingBag::StopPowerup(PowerupType type) {
    if (type == _powerupType) StopPunch();
}

void PunchingBag::StartPunch() {
    if (_running) return;
    _running = true;
    // canPunch is also an authored field, so each round sets it afresh.
    canPunch = true;
    gameObject().SetActive(true);
    // The stations of this type stay off for the whole round and for 10 s of game time after it,
    // until the delayed call made in StopPunch.
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(_powerupType);
    _frame.TakeOut();
    _player = ActivityHandBack::Hands();
    _handAnimator = PlayerRightHand();

    // The walk and the look outlast this call, so their callbacks hold a reference that reads null
    // once the bag is gone, not a bare pointer.
    eng::Ref<PunchingBag> self = this;
    auto look = [self] {
        PunchingBag* b = self.Get();
        // A stop during the 0.15 s walk ends the chain here; the check after the look does the
        // same for the 0.2 s turn.
        if (!b || !b->_running) return;
        eng::Rigidbody* body = b->bag.Get();
        // Aims 0.1 units towards negative x from the bag, or from this object if no bag is set: a
        // bag at x = 2 gives a target at x = 1.9.
        const eng::Vector3 at =
            (body ? body->transform().position() : b->transform().position()) - eng::Vector3{0.1f, 0.f, 0.f};
        PlayerLook::LookAtTarget(at, kLookSeconds, [self] {
            if (PunchingBag* bag = self.Get(); bag && bag->_running) bag->OpenPanel();
        });
    };
    PlayerInteractionHandler* player = _player.Get();
    // Without a player or a place to stand the walk is skipped and the look starts at once.
    if (player && interactionPos)
        eng::DOMove(player->transform(), interactionPos->position(), kWalkSeconds).OnComplete(look);
    else
        look();
}

void PunchingBag::OpenPanel() {
    ZelkCoreSDK::LogDesignEvent("Gameplay:Minigame:Punching:Start");
    std::optional<eng::SceneObject*> opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_PunchBag, CanvasType::ScreenSpace);
    // Two things can be missing here: the optional is empty when nothing answers the event, and
    // the pointer inside it may be null.
    UI_PunchBag* ui = opened && *opened ? (*opened)->GetComponent<UI_PunchBag>() : nullptr;
    _punchingUI = ui;
    if (!ui) {
        // Without its panel nothing could ever stop the bag: give the player back at once.
        eng::Log::Error("{}: the UI_PunchBag panel did not open", transform().Path());
        StopPunch();
        return;
    }
    ui->Init();
    ui->OnStopGame.AddListener(this, &PunchingBag::StopPunch);
    ui->OnPunch.AddListener(this, &PunchingBag::HitPunch);
}

void PunchingBag::HitPunch() {
    if (!canPunch || !_running) return;
    // Closes the gate until the cooldown call opens it. A press at 0 s pushes the bag at 0.4 s and
    // the next press counts from 1.08 s, so each push lands before the next punch can begin.
    canPunch = false;
    if (eng::Animator* hand = _handAnimator.Get()) hand->CrossFadeInFixedTime("Punch", 0.1f);
    eng::Ref<PunchingBag> self = this;
    // Real time, and not cancelled by the stop: a punch on its way still lands.
    eng::Tween::DelayedCall(kHitDelay, [self] {
        if (PunchingBag* b = self.Get()) b->PushBag();
    });
    eng::Tween::DelayedCall(kCooldown, [self] {
        if (PunchingBag* b = self.Get()) b->canPunch = true;
    });
}

void PunchingBag::PushBag() {
    if (eng::Rigidbody* body = bag.Get()) body->AddForce(kPush, eng::ForceMode::Force);
    if (eng::ParticleSystem* p = hitParticle.Get()) p->Play();
    // With no clips there is no valid index to draw. Otherwise the upper bound is left out, so
    // three clips give an index from 0 to 2.
    if (clips.empty()) return;
    const auto pick = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())));
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(clips[pick], 1.f);
}

void PunchingBag::StopPunch() {
    if (!_running) return;
    // Cleared first, so a further stop returns at the guard and the event, the restore and the
    // station delay happen once per round.
    _running = false;
    if (UI_PunchBag* ui = _punchingUI.Get()) {
        // Disconnecting keeps a panel that outlives the round from calling back into the bag.
        ui->OnStopGame.RemoveListeners(this);
        ui->OnPunch.RemoveListeners(this);
    }
    _punchingUI = nullptr;
    if (eng::Animator* hand = _handAnimator.Get()) hand->Play("Default", 2);
    ZelkCoreSDK::LogDesignEvent("Gameplay:Minigame:Punching:Complete");
    _frame.Restore();
    EnableWithDelay(_powerupType, kStationsBackAfter);
}

void PunchingBag::Reflect(eng::FieldTable<PunchingBag>& f) {
    f.Add("canPunch", &PunchingBag::canPunch, true)
        .Add("_powerupType", &PunchingBag::_powerupType, PowerupType::PunchingBag)
        .Add("interactionPos", &PunchingBag::interactionPos)
        .Add("bag", &PunchingBag::bag)
        .Add("hitParticle", &PunchingBag::hitParticle)
        .Add("clips", &PunchingBag::clips);
}

}  // namespace game
