/*
 * Slides a tray between its closed pose and an offset, tilted one, and fills its slots in order. A
 * click only raises an event carrying this tray; the slide itself waits for a call to Open or
 * Close. The item list also serves as the slot counter, so the next slot, the full check and the
 * reward follow from its size.
 */
#include "game/powerups/ItemBasket.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/powerups/FridgeRestoking.h"

namespace game {

namespace {
constexpr float kSlide = 0.5f;
constexpr float kJump = 0.3f;
}  // namespace

void ItemBasket::OnEnable() {
    // The position at enable time becomes the closed one, and the open position is worked out from
    // it, so repeated opening and closing does not drift.
    closePos = transform().localPosition();
}

void ItemBasket::Open() {
    if (isOpen) return;
    isOpen = true;
    // Ends a slide still under way, so the old and new moves do not pull against each other.
    eng::Tween::Kill(transform());
    eng::DOLocalMove(transform(), openPos(), kSlide);
    eng::DOLocalRotate(transform(), {30.f, 0.f, 0.f}, kSlide);
}

void ItemBasket::Close() {
    if (!isOpen) return;
    isOpen = false;
    eng::Tween::Kill(transform());
    eng::DOLocalMove(transform(), closePos, kSlide);
    eng::DOLocalRotate(transform(), {0.f, 0.f, 0.f}, kSlide);
}

void ItemBasket::AddItem(eng::SceneObject& item) {
    // A tray without any slots counts as full (0 >= 0) and refuses every item.
    if (IsFull()) {
        eng::Log::Warning("FridgeRestocking:BasketAlreadyFull");
        return;
    }
    eng::Transform* slot = positions[items.size()].Get();
    eng::Transform& t = item.transform();
    // The jump below aims at a local position of the tray, so the item must be its child first.
    t.SetParent(&transform(), true);
    if (slot) {
        eng::DOLocalJump(t, slot->localPosition(), 0.2f, 1, kJump);
        eng::DOLocalRotate(t, slot->localEulerAngles(), kJump);
        eng::DOScale(t, slot->localScale(), kJump);
    }
    // Counted before the jump lands, so an item added meanwhile gets the next slot. A null slot
    // skips the animation but is still used up.
    items.emplace_back(&item);
    if (!IsFull() || rewarded) return;
    rewarded = true;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ActionPerformed, 1.f);
    // A tray's coins fly to the counter without a resource event of their own.
    std::optional<eng::Transform*> target = EventManager::UI::GetCashTransform.Raise();
    const eng::Vector3 centre{static_cast<float>(eng::Screen::width() / 2),
                              static_cast<float>(eng::Screen::height() / 2), 0.f};
    EventManager::Economy::AddCash.RaiseIfHeard(FullTrayCoins, centre, target ? *target : nullptr,
                                                CanvasType::Overlay);
}

void ItemBasket::Empty() {
    for (eng::Ref<eng::SceneObject>& item : items)
        if (eng::SceneObject* o = item.Get()) world().Destroy(o);
    items.clear();
    rewarded = false;
}

void ItemBasket::OnPointerClick(eng::PointerEventData& /*e*/) {
    FridgeRestoking::OnBasketClick.Raise(this);
}

void ItemBasket::Reflect(eng::FieldTable<ItemBasket>& f) {
    f.Add("itemType", &ItemBasket::itemType)
        .Add("positions", &ItemBasket::positions)
        .Add("openOffset", &ItemBasket::openOffset, eng::Vector3{0.f, 0.f, 0.6f});
}

}  // namespace game
