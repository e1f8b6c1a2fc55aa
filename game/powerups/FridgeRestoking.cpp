/*
 * Runs the fridge-restocking game from events connected in HookGame. StartGame resets trays and
 * crates, switches to the game's camera and opens the door; OnDoorOpen then opens the panel.
 * During play selectedBasket is the shared state: SelectBasket and CloseBasket change it, then
 * UpdateCameraPosition and UpdateStocks read it to move the view and the crate row. EndGame gives
 * the view back at once, while OnDoorShut hides the trays, restores the player's frame and enables
 * the stations after the door has closed.
 */
#include "game/powerups/FridgeRestoking.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/UserPrefs.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/ItemBasket.h"
#include "game/powerups/StockBasket.h"
#include "game/progression/AudioClipField.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
// All values are seconds. With a door, the panel opens 0.5 + 0.35 = 0.85 after StartGame, and the
// trays go 0.3 + 0.3 = 0.6 after EndGame.
constexpr float kDoorOpenDelay = 0.5f;
constexpr float kDoorOpen = 0.35f;
constexpr float kDoorShutDelay = 0.3f;
constexpr float kDoorShut = 0.3f;
constexpr float kRowMove = 0.2f;
constexpr float kRowSlide = 0.3f;
}  // namespace

void FridgeRestoking::Awake() {
    // Taken before the game moves the camera: this is the home position that StartGame and a
    // closed tray return to.
    if (eng::Camera* c = gameCamera.Get()) cameraPos = c->transform().localPosition();
}

void FridgeRestoking::OnEnable() {
    HookGame(true);
}

void FridgeRestoking::OnDisable() {
    HookGame(false);
}

// One list serves both directions, so a handler added here is also taken off in OnDisable.
void FridgeRestoking::HookGame(bool attach) {
    eng::Hook(attach, PlaySound, this, &FridgeRestoking::PlayAudioClip);
    eng::Hook(attach, GetBasket, this, &FridgeRestoking::GetSelectedBasket);
    eng::Hook(attach, OnBasketClick, this, &FridgeRestoking::SelectBasket);
    eng::Hook(attach, OnBasketClose, this, &FridgeRestoking::CloseBasket);
    eng::Hook(attach, OnItemAdd, this, &FridgeRestoking::CloseTutorial);
    eng::Hook(attach, GetTotalItems, this, &FridgeRestoking::ReturnItemsCount);
    eng::Hook(attach, StopGame, this, &FridgeRestoking::EndGame);
    if (attach)
        AttachPowerup(this);
    else
        DetachPowerup(this);
}

void FridgeRestoking::StartPowerup(PowerupType type) {
    if (type != powerupType) return;
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(type);
    StartGame();
}

void FridgeRestoking::StartGame() {
    // The trays and the pops run in game time, which the rewarded video must not keep held.
    PowerupFrame::KeepGameTimeAfterAds(*this, true);
    _frame.TakeOut();
    // Closing through the event lets its other listeners hear it too. CloseBasket, hooked to it,
    // does the work, and the assignment covers a selection that is still set afterwards.
    if (selectedBasket) {
        OnBasketClose.Raise();
        selectedBasket = nullptr;
    }
    if (eng::AudioSource* bg = bgSource.Get()) bg->SetEnabled(UserPrefs::musicVolume() > 0.f);
    GameManager* gm = GameManager::Instance();
    _player = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    _view.TakeOut();
    if (eng::Camera* c = gameCamera.Get()) {
        c->transform().SetLocalPosition(cameraPos);
        c->transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
        _view.UseOwnCamera(*c);
    }
    if (eng::SceneObject* trays = itemsParent.Get()) trays->SetActive(true);
    if (eng::Transform* row = stockParent.Get()) {
        row->gameObject().SetActive(true);
        // The same lowered height that UpdateStocks uses when no tray is open; the slide along x
        // starts again from zero and z is kept.
        row->SetLocalPosition({0.f, -0.5f, row->localPosition().z});
    }
    for (StockEntry& s : stocks)
        if (StockBasket* crate = s.basket.Get()) {
            crate->DeSelect();
            // Emptied first, so Fill does not meet stock left from the last game.
            crate->Empty();
            crate->Fill();
        }
    for (eng::Ref<ItemBasket>& b : baskets)
        if (ItemBasket* tray = b.Get()) tray->Empty();
    if (eng::Transform* d = door.Get()) {
        // A replay finds the door already open: the rest it goes back to is the one before the first start.
        if (!_doorRestTaken) _doorRest = d->localEulerAngles();
        // The flag stays set until OnDoorShut, so a start while the door is still closing keeps
        // the first rest angles and not a half-shut pose.
        _doorRestTaken = true;
        eng::Tween::Kill(*d);
        eng::Ref<FridgeRestoking> self = this;
        eng::DOLocalRotate(*d, doorOpenEuler, kDoorOpen).SetDelay(kDoorOpenDelay).OnComplete([self] {
            if (self) self->OnDoorOpen();
        });
    } else {
        OnDoorOpen();
    }
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:FridgeRestocking:Start");
}

void FridgeRestoking::OnDoorOpen() {
    std::optional<eng::SceneObject*> opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_FridgeRestocking, CanvasType::ScreenSpace);
    // The optional can be empty, and the object inside it can be null; in both cases the game goes
    // on with a warning.
    if (!opened || !*opened)
        eng::Log::Warning("{}: the UI_FridgeRestocking panel did not open", transform().Path());
    // StartGame does not clear isBasketClicked, so a replay after the first tray click shows no
    // hint here.
    if (!isBasketClicked && !baskets.empty())
        if (ItemBasket* first = baskets.front().Get()) ShowPointerAt(first->transform());
}

void FridgeRestoking::ShowPointerAt(const eng::Transform& target) {
    const eng::Camera* c = gameCamera.Get();
    if (!c) return;
    const eng::Vector3 v = c->WorldToViewportPoint(target.position());
    EventManager::TutorialOnboarding::ShowPointer3D.RaiseIfHeard({v.x, v.y});
}

void FridgeRestoking::EndGame() {
    PowerupFrame::KeepGameTimeAfterAds(*this, false);
    _view.Restore();
    if (eng::Camera* c = gameCamera.Get()) c->gameObject().SetActive(false);
    if (eng::Transform* row = stockParent.Get()) row->gameObject().SetActive(false);
    for (StockEntry& s : stocks)
        if (StockBasket* crate = s.basket.Get()) {
            crate->DeSelect();
            crate->Empty();
        }
    if (eng::Transform* d = door.Get()) {
        // Ending the game while the door still opens must stop that tween before the closing one
        // starts.
        eng::Tween::Kill(*d);
        eng::Ref<FridgeRestoking> self = this;
        eng::DOLocalRotate(*d, _doorRest, kDoorShut).SetDelay(kDoorShutDelay).OnComplete([self] {
            if (self) self->OnDoorShut();
        });
    } else {
        OnDoorShut();
    }
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:FridgeRestocking:End");
}

void FridgeRestoking::OnDoorShut() {
    // The door is back at rest, so the next start may read its angles again.
    _doorRestTaken = false;
    for (eng::Ref<ItemBasket>& b : baskets)
        if (ItemBasket* tray = b.Get()) tray->Empty();
    if (eng::SceneObject* trays = itemsParent.Get()) trays->SetActive(false);
    _frame.Restore();
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->EnableAllItemsOfType(powerupType);
    // If no item was added during play, the hint may still be on screen.
    if (!isStockClicked) EventManager::TutorialOnboarding::HidePointer.RaiseIfHeard();
}

void FridgeRestoking::SelectBasket(ItemBasket* basket) {
    // Comes before the null check, so even a click without a basket ends the first hint.
    if (!isBasketClicked) {
        EventManager::TutorialOnboarding::HidePointer.RaiseIfHeard();
        isBasketClicked = true;
    }
    if (!basket) return;
    // A click on the open tray closes it, by way of the event so that other listeners follow.
    if (basket == selectedBasket.Get()) {
        OnBasketClose.Raise();
        return;
    }
    // The old tray is closed directly, without OnBasketClose: that would run CloseBasket and send
    // the camera and the crate row home between two trays.
    if (ItemBasket* open = selectedBasket.Get()) open->Close();
    selectedBasket = basket;
    basket->Open();
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Swoosh, 1.f);
    OnBasketOpen.RaiseIfHeard();
    // Both calls read selectedBasket, so they must follow the assignment above.
    UpdateCameraPosition();
    UpdateStocks();
}

void FridgeRestoking::CloseBasket() {
    ItemBasket* open = selectedBasket.Get();
    // With no open tray, a repeated close plays no sound and starts no tween.
    if (!open) return;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Swoosh, 1.f);
    open->Close();
    selectedBasket = nullptr;
    UpdateCameraPosition();
    UpdateStocks();
}

int FridgeRestoking::ReturnItemsCount() const {
    int total = 0;
    for (const eng::Ref<ItemBasket>& b : baskets)
        if (const ItemBasket* tray = b.Get()) total += tray->TotalSlots();
    return total;
}

void FridgeRestoking::PlayAudioClip(std::shared_ptr<eng::AudioClip> clip, float pitch) {
    eng::AudioSource* source = audioSource.Get();
    if (!source || !clip) return;
    source->SetPitch(pitch);
    // The second value rises with the pitch: pitch 1 gives 0.5, pitch 1.2 gives 0.6.
    source->PlayOneShot(std::move(clip), pitch * 0.5f);
}

void FridgeRestoking::CloseTutorial() {
    // Hooked to OnItemAdd, so the first added item ends the crate hint and later ones change
    // nothing.
    if (isStockClicked) return;
    EventManager::TutorialOnboarding::HidePointer.RaiseIfHeard();
    isStockClicked = true;
}

void FridgeRestoking::UpdateCameraPosition() {
    eng::Camera* c = gameCamera.Get();
    if (!c) return;
    eng::Transform& t = c->transform();
    // Changing trays quickly would otherwise leave two moves pulling at the camera.
    eng::Tween::Kill(t);
    if (ItemBasket* tray = selectedBasket.Get()) {
        // With the default camOffset, an openPos of (0, 1, 0) puts the camera at (0, 1.2, 0.7).
        eng::DOLocalMove(t, tray->openPos() + camOffset, 0.3f);
        eng::DOLocalRotate(t, {30.f, 180.f, 0.f}, 0.3f);
    } else {
        eng::DOLocalMove(t, cameraPos, 0.25f);
        eng::DOLocalRotate(t, {0.f, 180.f, 0.f}, 0.25f);
    }
}

int FridgeRestoking::StockIndex(FridgeItemType type) const {
    // The position in the list matters as well as the match: UpdateStocks turns it into the row's
    // x through StockRowX, and takes -1 as no entry.
    for (size_t i = 0; i < stocks.size(); ++i)
        if (stocks[i].type == type) return static_cast<int>(i);
    return -1;
}

void FridgeRestoking::UpdateStocks() {
    eng::Transform* row = stockParent.Get();
    if (!row) return;
    eng::Tween::Kill(*row);
    ItemBasket* tray = selectedBasket.Get();
    if (!tray) {
        eng::DOLocalMoveY(*row, -0.5f, kRowMove);
        return;
    }
    const int index = StockIndex(tray->itemType);
    StockBasket* match = nullptr;
    for (StockEntry& s : stocks)
        if (StockBasket* crate = s.basket.Get()) {
            if (s.type == tray->itemType)
                match = crate;
            else
                crate->DeSelect();
        }
    // Selected after the loop, when the crates of other types have been deselected.
    if (match) match->Select();
    if (index < 0) {
        eng::Log::Warning("{}: no stock crate holds {}", transform().Path(), game::ToString(tray->itemType));
        eng::DOLocalMoveY(*row, -0.5f, kRowMove);
        return;
    }
    eng::Ref<FridgeRestoking> self = this;
    // This is empty when the entry exists but its crate does not; the row still slides and only
    // the hint is left out.
    eng::Ref<StockBasket> crate = match;
    eng::Ref<eng::Transform> rowRef = row;
    // The row rises first and slides second, so the hint comes 0.2 + 0.3 = 0.5 seconds later, at
    // the crate's final place. Each callback checks its references again because the objects may
    // be gone by then.
    eng::DOLocalMoveY(*row, -0.2f, kRowMove).OnComplete([self, rowRef, crate, index] {
        eng::Transform* r = rowRef.Get();
        if (!self || !r) return;
        eng::DOLocalMoveX(*r, StockRowX(index), kRowSlide).OnComplete([self, crate] {
            if (!self || self->isStockClicked) return;
            if (StockBasket* c = crate.Get()) self->ShowPointerAt(c->transform());
        });
    });
}

void FridgeRestoking::StockEntry::Reflect(eng::FieldTable<StockEntry>& f) {
    f.Add("type", &StockEntry::type).Add("basket", &StockEntry::basket);
}

void FridgeRestoking::Reflect(eng::FieldTable<FridgeRestoking>& f) {
    // The keys are written out by hand, so renaming a member leaves its key as it was.
    f.Add("powerupType", &FridgeRestoking::powerupType, PowerupType::FridgeRestoking)
        .Add("door", &FridgeRestoking::door)
        .Add("doorOpenEuler", &FridgeRestoking::doorOpenEuler, eng::Vector3{0.f, -80.f, 0.f})
        .Add("gameCamera", &FridgeRestoking::gameCamera)
        .Add("camOffset", &FridgeRestoking::camOffset, eng::Vector3{0.f, 0.2f, 0.7f})
        .Add("audioSource", &FridgeRestoking::audioSource)
        .Add("bgSource", &FridgeRestoking::bgSource)
        .Add("itemsParent", &FridgeRestoking::itemsParent)
        .Add("stockParent", &FridgeRestoking::stockParent)
        .Add("stocks", &FridgeRestoking::stocks)
        .Add("baskets", &FridgeRestoking::baskets);
}

}  // namespace game
