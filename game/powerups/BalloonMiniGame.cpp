/*
 * Runs a wheel of shootable items from the start of the power-up to its end. SetupGame opens the
 * panel, walks and turns the player, and starts the Wheel routine, which fills the holders and
 * then spins the rotor. Pops and timeouts both reach OnItemPop, which schedules a refill. EndGame
 * puts the wheel and stations back, while RestorePlay separately returns the player to normal
 * play. The _running flag gates starts and refills, and tweens targeted at this object are
 * cancelled together in ClearItems.
 */
#include "game/powerups/BalloonMiniGame.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/player/PlayerLook.h"
#include "game/powerups/ItemHolder.h"
#include "game/powerups/PopItem.h"
#include "game/powerups/PowerupSupport.h"
#include "game/powerups/UI_BalloonGame.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
PlayerReferenceManager* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerReferenceManager.Get() : nullptr;
}

void ShowGun(bool on) {
    if (PlayerReferenceManager* refs = Player())
        if (eng::SceneObject* gun = refs->gun.Get()) gun->SetActive(on);
}
}  // namespace

void BalloonMiniGame::Awake() {
    // The authored x and y are kept for good; only z turns, accumulated in _wheelAngle instead of
    // being read back from the rotor.
    if (eng::Transform* r = rotor.Get()) _rotorEuler = r->localEulerAngles();
    _wheelAngle = _rotorEuler.z;
}

void BalloonMiniGame::OnEnable() {
    HookHub(true);
}

void BalloonMiniGame::OnDisable() {
    HookHub(false);
}

void BalloonMiniGame::HookHub(bool attach) {
    eng::Hook(attach, onBalloonPop, this, &BalloonMiniGame::OnItemPop);
    // An expired item is replaced exactly like a shot one, hence the shared handler.
    eng::Hook(attach, onBalloonTimeout, this, &BalloonMiniGame::OnItemPop);
    if (attach)
        AttachPowerup(this, true);
    else
        DetachPowerup(this, true);
}

void BalloonMiniGame::StartPowerup(PowerupType type) {
    // Ignores starts during a running game. Replay gets past this check by calling SetupGame
    // directly.
    if (type != powerupType || _running) return;
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(type);
    SetupGame();
}

void BalloonMiniGame::SetupGame() {
    _running = true;
    std::optional<eng::SceneObject*> opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_BalloonGame, CanvasType::ScreenSpace);
    // The event may return no value at all or a null object, so both are tested before the
    // component lookup.
    UI_BalloonGame* ui = opened && *opened ? (*opened)->GetComponent<UI_BalloonGame>() : nullptr;
    _panel = ui;
    if (!ui) {
        // Without its panel nothing could ever end the game: put the wheel back at once.
        eng::Log::Error("{}: the UI_BalloonGame panel did not open", transform().Path());
        EndGame();
        return;
    }
    // Placed after the panel check: the failure path above ends through EndGame, which does not
    // call _frame.Restore.
    _frame.TakeOut();
    PowerupFrame::KeepGameTimeAfterAds(*this, true);
    ShowGun(true);
    FacePlayer();
    _playerAnim = PlayerRightHand();
    if (eng::Animator* hand = _playerAnim.Get()) hand->CrossFadeInFixedTime("GunIdle", 0.01f);
    // Two wheel routines at once would both advance _wheelAngle and fill the same holders.
    if (_gameRoutine) StopRoutine(_gameRoutine);
    _gameRoutine = StartRoutine(Wheel());
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:BalloonShooter:Start");
}

// Chains three steps: walk to interactionPos, turn towards the rotor, then initialise the panel.
// Without a player or a position the walk is skipped and the turn starts at once. The callbacks
// hold Refs and test them again, because the game or the panel may be destroyed while the tweens
// run.
void BalloonMiniGame::FacePlayer() {
    eng::Ref<BalloonMiniGame> self = this;
    eng::Ref<UI_BalloonGame> ui = _panel;
    auto look = [self, ui] {
        BalloonMiniGame* game = self.Get();
        if (!game || !ui) return;
        const eng::Vector3 at = game->rotor ? game->rotor->position() : game->transform().position();
        PlayerLook::LookAtTarget(
            at, kTurnSeconds,
            [self, ui] {
                if (UI_BalloonGame* panel = ui.Get(); panel && self) panel->Init(self.Get());
            },
            kPitchSeconds);
    };
    PlayerReferenceManager* refs = Player();
    if (refs && interactionPos)
        eng::DOMove(refs->transform(), interactionPos->position(), kWalkSeconds).OnComplete(look);
    else
        look();
}

// Fills one holder per step before any spinning, so eight holders take eight waits of
// kStepSeconds. The loop after that has no exit of its own; StopGame ends it.
eng::Routine BalloonMiniGame::Wheel() {
    // A copy: the list is authored and stays put, but a holder may be destroyed between steps.
    const std::vector<eng::Ref<ItemHolder>> holders = allItems;
    for (const eng::Ref<ItemHolder>& ref : holders) {
        if (ItemHolder* holder = ref.Get()) Fill(*holder);
        co_await eng::Seconds(kStepSeconds);
    }
    // Reset here so that a replay does not inherit the pace of the previous game.
    speed = targetSpeed = kBaseSpeed;
    difficulty = 1.f;
    float lastChange = eng::Time::time();
    for (;;) {
        if (eng::Time::time() - lastChange > kSpeedChangeSeconds) {
            // Difficulty is used first and raised afterwards: the first change works with 1, the
            // second with 1 + kDifficultyStep.
            targetSpeed = NextTargetSpeed(eng::Random::Range(0.5f, 1.5f), difficulty);
            lastChange = eng::Time::time();
            difficulty += kDifficultyStep;
        }
        // Closes a deltaTime-sized share of the gap: with a gap of 2 and a deltaTime of 0.02,
        // speed moves by 0.04. The clamp makes a very long frame land on the target instead of
        // overshooting it.
        speed += (targetSpeed - speed) * std::clamp(eng::Time::deltaTime(), 0.f, 1.f);
        // Added once per step, so speed is in degrees per step, not per second.
        _wheelAngle += speed;
        if (eng::Transform* r = rotor.Get())
            r->SetLocalEulerAngles({_rotorEuler.x, _rotorEuler.y, _wheelAngle});
        co_await eng::Seconds(kStepSeconds);
    }
}

// Empties the holder before choosing, so whatever fails below leaves it without a stale item. The
// new item is parented to the holder and therefore turns with the wheel.
void BalloonMiniGame::Fill(ItemHolder& holder) {
    if (eng::SceneObject* d = holder.display.Get()) d->SetActive(false);
    if (PopItem* old = holder.item.Get()) world().Destroy(&old->gameObject());
    holder.item = nullptr;
    if (itemTemplates.empty()) return;
    // The upper bound is exclusive: three templates give an index of 0, 1 or 2.
    const auto pick = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(itemTemplates.size())));
    const eng::TemplateRef& kind = itemTemplates[pick];
    eng::SceneObject* made = !kind.empty() && eng::Resources::Exists(kind.name)
                                 ? eng::Resources::Instantiate(kind.name, &holder.transform())
                                 : nullptr;
    PopItem* item = made ? made->GetComponent<PopItem>() : nullptr;
    if (made && !item) eng::Log::Error("{}: item template {} has no PopItem", transform().Path(), kind.name);
    holder.item = item;
    if (item) item->StartTimeout();
}

// Looks up the holder that currently owns the item and schedules its refill; an item found in no
// holder is ignored.
void BalloonMiniGame::OnItemPop(PopItem* item) {
    if (!_running || !item) return;
    for (const eng::Ref<ItemHolder>& ref : allItems) {
        ItemHolder* holder = ref.Get();
        if (!holder || holder->item.Get() != item) continue;
        eng::Ref<BalloonMiniGame> self = this;
        eng::Ref<ItemHolder> place = holder;
        eng::Ref<PopItem> popped = item;
        // Targeted at the game, so the end of the game or a replay cancels it with the rest.
        eng::Tween::DelayedCall(kRefillSeconds, [self, place, popped] {
            BalloonMiniGame* game = self.Get();
            ItemHolder* h = place.Get();
            // The holder must still be in the state the pop left it in. If one item reports twice,
            // the first refill installs a new item and the second sees the mismatch and stops. If
            // the popped item is destroyed meanwhile, both references read null and the refill
            // goes ahead.
            if (!game || !game->_running || !h || h->item.Get() != popped.Get()) return;
            game->Fill(*h);
        }).SetTarget(*this);
        return;
    }
}

void BalloonMiniGame::StopGame() {
    if (_gameRoutine) StopRoutine(_gameRoutine);
    _gameRoutine = {};
}

void BalloonMiniGame::ClearItems() {
    // Pending refills go first, so none of them can fill a holder that has just been cleared.
    eng::Tween::Kill(*this);
    for (const eng::Ref<ItemHolder>& ref : allItems) {
        ItemHolder* holder = ref.Get();
        if (!holder) continue;
        if (PopItem* item = holder->item.Get()) world().Destroy(&item->gameObject());
        holder->item = nullptr;
    }
}

// Also serves as the way out when the panel fails to open. The displays that Fill hid are shown
// again once the items are gone, and the stations become usable.
void BalloonMiniGame::EndGame() {
    StopGame();
    ClearItems();
    _running = false;
    for (const eng::Ref<ItemHolder>& ref : allItems)
        if (ItemHolder* holder = ref.Get())
            if (eng::SceneObject* d = holder->display.Get()) d->SetActive(true);
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->EnableAllItemsOfType(powerupType);
}

// Does not pass through EndGame, so the stations stay disabled between the two rounds.
void BalloonMiniGame::Replay() {
    StopGame();
    ClearItems();
    SetupGame();
}

// Undoes what SetupGame did to the player: the frame, the hold on game time, the hand animation
// and the gun. The wheel itself is left to EndGame.
void BalloonMiniGame::RestorePlay() {
    _frame.Restore();
    PowerupFrame::KeepGameTimeAfterAds(*this, false);
    if (eng::Animator* hand = _playerAnim.Get()) hand->CrossFadeInFixedTime("walk", 0.1f);
    ShowGun(false);
    _panel = nullptr;
}

void BalloonMiniGame::Reflect(eng::FieldTable<BalloonMiniGame>& f) {
    f.Add("powerupType", &BalloonMiniGame::powerupType, PowerupType::BaloonShooter)
        .Add("itemTemplates", &BalloonMiniGame::itemTemplates)
        .Add("allItems", &BalloonMiniGame::allItems)
        .Add("rotor", &BalloonMiniGame::rotor)
        .Add("interactionPos", &BalloonMiniGame::interactionPos);
}

}  // namespace game
