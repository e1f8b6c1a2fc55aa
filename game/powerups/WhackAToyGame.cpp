#include "game/powerups/WhackAToyGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/UI_WhackAToy.h"
#include "game/powerups/WhackHammer.h"
#include "game/powerups/WhackItem.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
constexpr float kMaxStay = 3.f;
constexpr float kPopInterval = 1.f;
constexpr float kRePopSeconds = 1.f;
}  // namespace

float WhackAToyGame::StayLowerBound(int score) {
    return 2.5f - std::min(static_cast<float>(score) / 50.f, 1.f);
}

void WhackAToyGame::OnEnable() {
    HookHub(true);
}

void WhackAToyGame::OnDisable() {
    HookHub(false);
}

void WhackAToyGame::HookHub(bool attach) {
    eng::Hook(attach, onItemClick, this, &WhackAToyGame::HitItem);
    eng::Hook(attach, onItemWhack, this, &WhackAToyGame::OnItemWhack);
    eng::Hook(attach, onWhackMiss, this, &WhackAToyGame::OnWhackMiss);
    eng::Hook(attach, returnItem, this, &WhackAToyGame::ReSpawnItem);
    if (attach)
        AttachPowerup(this, true);
    else
        DetachPowerup(this, true);
}

void WhackAToyGame::StartPowerup(PowerupType type) {
    // A board already out (running, or showing its results) refuses a second start.
    if (type != powerupType || isGameActive || _gameOpen) return;
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(type);
    StartGame();
}

void WhackAToyGame::StartGame() {
    shotRemaining = totalShots;
    score = 0;
    _gameOpen = true;
    PowerupFrame::KeepGameTimeAfterAds(*this, true);
    if (_slotTaken.size() != slots.size()) _slotTaken.assign(slots.size(), false);
    DisableHUD();
    if (_setUp) StopRoutine(_setUp);
    _setUp = StartRoutine(SetUp());
    for (const eng::Ref<WhackItem>& toy : items)
        if (toy) toy->gameObject().SetActive(true);
    std::optional<eng::SceneObject*> opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_WhackAToy, CanvasType::ScreenSpace);
    UI_WhackAToy* ui = opened && *opened ? (*opened)->GetComponent<UI_WhackAToy>() : nullptr;
    _panel = ui;
    if (ui)
        ui->Init(this);
    else
        eng::Log::Error("{}: the UI_WhackAToy panel did not open", transform().Path());
    isGameActive = true;
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:WhackAToy:Start");
}

eng::Routine WhackAToyGame::SetUp() {
    if (eng::Camera* board = camera.Get()) _frame.UseOwnCamera(*board);
    if (WhackHammer* h = hammer.Get()) h->gameObject().SetActive(true);
    // A copy: the list is authored and stays put, but a toy may be destroyed between pops.
    const std::vector<eng::Ref<WhackItem>> toys = items;
    for (const eng::Ref<WhackItem>& toy : toys) {
        PopItem(toy.Get());
        co_await eng::Seconds(kPopInterval);
    }
}

void WhackAToyGame::PopItem(WhackItem* item) {
    if (!item) return;
    std::vector<size_t> free;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] && !SlotTaken(i)) free.push_back(i);
    if (free.empty()) return;
    const size_t pick = free[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(free.size())))];
    _slotTaken[pick] = true;
    const float stay = eng::Random::Range(StayLowerBound(score), kMaxStay);
    item->Pop(*slots[pick], stay);
}

void WhackAToyGame::FreeSlot(const eng::Transform* slot) {
    for (size_t i = 0; i < slots.size() && i < _slotTaken.size(); ++i)
        if (slots[i].Get() == slot) _slotTaken[i] = false;
}

void WhackAToyGame::FreeAllSlots() {
    _slotTaken.assign(slots.size(), false);
}

int WhackAToyGame::TakenSlotCount() const {
    return static_cast<int>(std::count(_slotTaken.begin(), _slotTaken.end(), true));
}

void WhackAToyGame::ReSpawnItem(WhackItem* item) {
    if (!isGameActive || !item) return;
    FreeSlot(item->assignedSlot.Get());
    PopItem(item);
}

void WhackAToyGame::HitItem(eng::Transform* item) {
    if (!isGameActive) return;
    if (WhackHammer* h = hammer.Get()) h->Hit(item);
}

void WhackAToyGame::OnItemWhack(WhackItem* item) {
    // A swing that lands after the last shot scores nothing.
    if (!isGameActive || !item) return;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::TaskDone, 0.5f);
    if (eng::ParticleSystem* p = hitParticle.Get()) {
        p->transform().SetPosition(item->transform().position());
        p->Play();
    }
    ++score;
    if (eng::Text* t = scoreTxt.Get()) t->SetText(std::to_string(score));
    statsUpdated.RaiseIfHeard();
    eng::Ref<WhackAToyGame> self = this;
    eng::Ref<WhackItem> toy = item;
    eng::Tween::DelayedCall(kRePopSeconds, [self, toy] {
        if (!self || !toy) return;
        self->FreeSlot(toy->assignedSlot.Get());
        self->PopItem(toy.Get());
    }).SetTarget(*this);
}

void WhackAToyGame::OnWhackMiss() {
    if (!isGameActive) return;
    if (shotRemaining > 0) --shotRemaining;
    if (shotRemaining == 0) isGameActive = false;
    statsUpdated.RaiseIfHeard();
}

void WhackAToyGame::StopPops() {
    if (_setUp) StopRoutine(_setUp);
    _setUp = {};
    eng::Tween::Kill(*this);
    for (const eng::Ref<WhackItem>& toy : items)
        if (toy) toy->StopMoving();
}

void WhackAToyGame::StopGame() {
    StopPops();
    for (const eng::Ref<WhackItem>& toy : items)
        if (toy) toy->gameObject().SetActive(false);
    if (WhackHammer* h = hammer.Get()) h->gameObject().SetActive(false);
    if (eng::Camera* board = camera.Get()) board->gameObject().SetActive(false);
    isGameActive = false;
    _gameOpen = false;
    PowerupFrame::KeepGameTimeAfterAds(*this, false);
    _panel = nullptr;
    FreeAllSlots();
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->EnableAllItemsOfType(powerupType);
    EnableHUD();
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:WhackAToy:End");
}

void WhackAToyGame::Replay() {
    StopPops();
    FreeAllSlots();
    isGameActive = false;
    StartGame();
}

void WhackAToyGame::DisableHUD() {
    _frame.TakeOut();
}

void WhackAToyGame::EnableHUD() {
    _frame.Restore();
}

void WhackAToyGame::Reflect(eng::FieldTable<WhackAToyGame>& f) {
    f.Add("powerupType", &WhackAToyGame::powerupType, PowerupType::WhackAToy)
        .Add("camera", &WhackAToyGame::camera)
        .Add("hammer", &WhackAToyGame::hammer)
        .Add("hitParticle", &WhackAToyGame::hitParticle)
        .Add("items", &WhackAToyGame::items)
        .Add("slots", &WhackAToyGame::slots)
        .Add("scoreTxt", &WhackAToyGame::scoreTxt)
        .Add("totalShots", &WhackAToyGame::totalShots, 3);
}

}  // namespace game
