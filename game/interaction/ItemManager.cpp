#include "game/interaction/ItemManager.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/framework/EventManager.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"

namespace game {

void ItemsEntry::Reflect(eng::FieldTable<ItemsEntry>& f) {
    f.Add("itemType", &ItemsEntry::itemType, ItemType::None).Add("objects", &ItemsEntry::objects);
}

void ItemManager::Reflect(eng::FieldTable<ItemManager>& f) {
    f.Add("itemsData", &ItemManager::itemsData);
}

void ItemManager::OnEnable() {
    Bind(true);
}

void ItemManager::OnDisable() {
    Bind(false);
}

void ItemManager::Bind(bool on) {
    using E = EventManager;
    eng::Hook(on, E::Interactions::PickUpItemRegister, this, &ItemManager::RegisterItem);
    eng::Hook(on, E::Interactions::PickUpItemUnRegister, this, &ItemManager::UnRegisterItem);
    eng::Hook(on, E::Waypoints::ShowPickUpWaypoint, this, &ItemManager::ShowWaypoint);
    eng::Hook(on, E::Waypoints::HidePickUpWaypoint, this, &ItemManager::HideWaypoint);
    // RespawnObject is overloaded, so these two go through lambdas keyed by this manager.
    if (on) {
        E::Tasks::OnTaskActivated.Attach(this, [this](std::shared_ptr<Task> task) { RespawnObject(task); });
        E::Items::RespawnItem.Attach(this, [this](ItemType type) { RespawnObject(type); });
    } else {
        E::Tasks::OnTaskActivated.DetachOwner(this);
        E::Items::RespawnItem.DetachOwner(this);
    }
    eng::Hook(on, E::Items::HideItem, this, &ItemManager::HideObject);
    if (on)
        E::Day::OnDayStart.Attach(this, [this](std::shared_ptr<DayData>) { RestoreChangedProps(); });
    else
        E::Day::OnDayStart.DetachOwner(this);
}

ItemsEntry* ItemManager::Find(ItemType itemType) {
    auto it = std::ranges::find(itemsData, itemType, &ItemsEntry::itemType);
    if (it == itemsData.end()) return nullptr;
    // Props destroyed with earlier days leave on the next lookup, so the lists never outgrow the level.
    std::erase_if(it->objects, [](const auto& ref) { return !ref; });
    return &*it;
}

void ItemManager::RegisterItem(ItemType itemType, BasePickableObject* pickable) {
    ItemsEntry* entry = Find(itemType);
    if (!entry || !pickable) return;
    // A prop registers once however often it announces itself.
    if (std::ranges::find(entry->objects, eng::Ref<BasePickableObject>(pickable)) != entry->objects.end())
        return;
    entry->objects.emplace_back(pickable);
}

void ItemManager::UnRegisterItem(ItemType itemType, BasePickableObject* pickable) {
    ItemsEntry* entry = Find(itemType);
    if (!entry || !pickable) return;
    auto it = std::ranges::find(entry->objects, eng::Ref<BasePickableObject>(pickable));
    if (it != entry->objects.end()) entry->objects.erase(it);
}

BasePickableObject* ItemManager::GetCurrent(ItemType itemType) {
    ItemsEntry* entry = Find(itemType);
    if (!entry) return nullptr;
    for (const auto& ref : entry->objects)
        if (BasePickableObject* p = ref.Get(); p && p->gameObject().activeSelf()) return p;
    return nullptr;
}

eng::Transform* ItemManager::GetItemTransform(ItemType itemType) {
    BasePickableObject* p = GetCurrent(itemType);
    return p ? &p->transform() : nullptr;
}

void ItemManager::ShowWaypoint(ItemType itemType) {
    BasePickableObject* p = GetCurrent(itemType);
    if (!p) return;
    p->EnableWaypoint();
    EventManager::TutorialOnboarding::ShowPath.RaiseIfHeard(&p->transform(), eng::Vector3{0.f});
    EventManager::Hints::AssignHintTarget.RaiseIfHeard(&p->transform());
}

void ItemManager::HideWaypoint(ItemType itemType) {
    if (BasePickableObject* p = GetCurrent(itemType)) p->DisableWaypoint();
}

namespace {

// Going home takes a prop out of its holder (a pan, a toaster), which must open up again: holders learn
// of it only through the callback a pick-up runs.
void SendHome(BasePickableObject& p) {
    if (auto* held = p.gameObject().GetComponent<IContainable>())
        if (std::function<void()> leave = held->OnContainedPickUp()) {
            held->SetOnContainedPickUp(nullptr);
            leave();
        }
    p.ResetObject();
}

}  // namespace

void ItemManager::RespawnObject(ItemType itemType) {
    ItemsEntry* entry = Find(itemType);
    if (!entry) return;
    // A copy: a reset may change a prop's kind and so the lists.
    const auto objects = entry->objects;
    for (const auto& ref : objects) {
        BasePickableObject* p = ref.Get();
        // Never pull a prop out of the player's hand.
        if (!p || p->IsInHand()) continue;
        SendHome(*p);
    }
}

void ItemManager::RespawnMissing(const std::vector<ItemType>& pickUpItems) {
    for (ItemType type : pickUpItems) {
        ItemsEntry* entry = Find(type);
        if (!entry) continue;
        const auto objects = entry->objects;
        for (const auto& ref : objects)
            if (BasePickableObject* p = ref.Get(); p && !p->gameObject().activeSelf()) p->ResetObject();
    }
}

void ItemManager::RespawnObject(const std::shared_ptr<Task>& task) {
    if (!task || !pickUpItemsOfTask) return;
    RespawnMissing(pickUpItemsOfTask(*task));
}

void ItemManager::RestoreChangedProps() {
    // Every prop of the level, not the lists: a prop whose new kind has no list left them all.
    std::vector<eng::Ref<BasePickableObject>> changed;
    for (BasePickableObject* p : world().FindObjectsOfType<BasePickableObject>(true))
        // None: never woken (hidden since the level loaded), so never changed either.
        if (p->authoredKind() != ItemType::None && !p->IsInHand() && p->ItemType() != p->authoredKind())
            changed.emplace_back(p);
    // Collected first: a reset moves a prop between the kinds' lists.
    for (const auto& ref : changed)
        if (BasePickableObject* p = ref.Get()) SendHome(*p);
}

void ItemManager::HideObject(ItemType itemType) {
    ItemsEntry* entry = Find(itemType);
    if (!entry) return;
    for (const auto& ref : entry->objects)
        if (BasePickableObject* p = ref.Get()) {
            p->gameObject().SetActive(false);
            return;
        }
}

}  // namespace game
