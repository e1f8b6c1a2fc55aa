/*
 * Keeps a crate stocked with item objects and moves them into the open tray while the crate is
 * pressed. Fill creates the items and Select allows pressing. OnPointerDown asks through an event
 * for the current tray and starts the PopItems routine, which runs until release, deselection, a
 * full tray or an empty crate. The _popping flag and popRoutine describe that one routine and are
 * cleared together.
 */
#include "game/powerups/StockBasket.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Outline.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/powerups/FridgeRestoking.h"
#include "game/powerups/ItemBasket.h"
#include "game/progression/AudioClipField.h"

namespace game {

namespace {
constexpr float kHandleTurn = 0.75f;
constexpr float kToastSeconds = 1.5f;
}  // namespace

// The cast keeps the fraction: 3 of 6 slots gives 1.5, where integer division would give 1. A tray
// without slots gets the plain pitch of 1.
float StockBasket::PopPitch(int filled, int total) {
    return total > 0 ? static_cast<float>(filled) / static_cast<float>(total) + 1.f : 1.f;
}

// A missing template is logged when there are slots to fill; a crate without slots stays empty
// silently.
void StockBasket::Fill() {
    if (itemTemplate.empty() || !eng::Resources::Exists(itemTemplate)) {
        if (!itemPositions.empty())
            eng::Log::Error("{}: no item template '{}'", transform().Path(), itemTemplate);
        return;
    }
    // Starts at the current count, so a refill adds what is missing: with six slots and four items
    // left, slots 4 and 5 are filled. This fits GetItem, which takes from the back.
    for (size_t i = items.size(); i < itemPositions.size(); ++i) {
        eng::Transform* slot = itemPositions[i].Get();
        if (!slot) continue;
        eng::SceneObject* item = eng::Resources::Instantiate(itemTemplate, &transform());
        if (!item) continue;
        item->transform().SetPosition(slot->position());
        item->transform().SetLocalEulerAngles(slot->localEulerAngles());
        item->transform().SetLocalScale(slot->localScale());
        items.emplace_back(item);
    }
}

// Destroys what is still in the crate; items already handed to a tray have left the list and are
// not touched.
void StockBasket::Empty() {
    for (eng::Ref<eng::SceneObject>& item : items)
        if (eng::SceneObject* o = item.Get()) world().Destroy(o);
    items.clear();
}

void StockBasket::Select() {
    if (isEnabled) return;
    isEnabled = true;
    if (eng::Transform* h = handle.Get()) eng::DOLocalRotate(*h, {0.f, 0.f, 90.f}, kHandleTurn);
    if (eng::Outline* o = outline.Get()) o->SetEnabled(true);
}

void StockBasket::DeSelect() {
    if (!isEnabled) return;
    isEnabled = false;
    if (eng::Transform* h = handle.Get()) eng::DOLocalRotate(*h, {0.f, 0.f, 0.f}, kHandleTurn);
    // The finger may still be down when the crate is deselected, so the routine is ended here
    // without waiting for the release.
    StopPopping();
    if (eng::Outline* o = outline.Get()) o->SetEnabled(false);
}

// References whose object is gone are dropped on the way, so null can come back even if the list
// was not empty at the call. The returned item is not destroyed.
eng::SceneObject* StockBasket::GetItem() {
    while (!items.empty()) {
        eng::SceneObject* last = items.back().Get();
        items.pop_back();
        if (last) return last;
    }
    return nullptr;
}

// A press during popping is ignored, which keeps a second routine from starting. No answer to the
// event and an answer of null are treated alike.
void StockBasket::OnPointerDown(eng::PointerEventData& /*e*/) {
    if (_popping || !isEnabled) return;
    std::optional<ItemBasket*> asked = FridgeRestoking::GetBasket.Raise();
    ItemBasket* basket = asked ? *asked : nullptr;
    if (!basket) {
        eng::Log::Warning("FridgeRestocking:NoBasketSelected");
        return;
    }
    if (basket->IsFull()) {
        if (Toast* t = Toast::current()) t->Show(FullTrayToast, kToastSeconds, false);
        return;
    }
    targetBasket = basket;
    // Set before the routine starts, so that a loop ending at once can still clear it.
    _popping = true;
    popRoutine = StartRoutine(PopItems());
}

void StockBasket::OnPointerUp(eng::PointerEventData& /*e*/) {
    StopPopping();
}

void StockBasket::StopPopping() {
    if (popRoutine) StopRoutine(popRoutine);
    popRoutine = {};
    _popping = false;
}

eng::Routine StockBasket::PopItems() {
    while (true) {
        ItemBasket* basket = targetBasket.Get();
        // Checked again after each wait, since the tray can fill or vanish and the crate can run
        // out in between.
        if (items.empty() || !basket || basket->IsFull()) break;
        eng::SceneObject* item = GetItem();
        if (!item) break;
        basket->AddItem(*item);
        FridgeRestoking::OnItemAdd.Raise();
        // The fill is read after AddItem, so the pitch follows the tray as this pop leaves it:
        // three of four slots taken gives 1.75.
        FridgeRestoking::PlaySound.Raise(clip, PopPitch(basket->FilledSlots(), basket->TotalSlots()));
        EventManager::Haptics::PlayHaptic.RaiseIfHeard(GameHaptic::LightImpact);
        co_await eng::Seconds(PopInterval);
    }
    // Reached when the loop ends by itself; the next press would be ignored if the flag stayed
    // set.
    _popping = false;
    popRoutine = {};
}

void StockBasket::Reflect(eng::FieldTable<StockBasket>& f) {
    f.Add("itemTemplate", &StockBasket::itemTemplate)
        .Add("itemPositions", &StockBasket::itemPositions)
        .Add("handle", &StockBasket::handle)
        .Add("outline", &StockBasket::outline)
        .Add("clip", &StockBasket::clip);
}

}  // namespace game
