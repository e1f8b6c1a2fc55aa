#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/interaction/InteractionFwd.h"
#include "game/interaction/ItemType.h"

namespace eng {
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;

/// The pickables of one item kind, in registration order.
struct ItemsEntry {
    ItemType itemType = ItemType::None;
    std::vector<eng::Ref<BasePickableObject>> objects;

    static void Reflect(eng::FieldTable<ItemsEntry>& f);
};

/// The scene's pickables by item kind. Only authored kinds are kept; the rest of the game reaches it
/// through the hub only.
class ItemManager : public eng::Behaviour {
public:
    /// Authored keys (and optionally objects); registration never adds a key.
    std::vector<ItemsEntry> itemsData;

    /// The pick-up steps' item kinds of a task; installed by the task code, empty until then.
    static inline std::function<std::vector<ItemType>(const Task&)> pickUpItemsOfTask;

    void RegisterItem(ItemType itemType, BasePickableObject* pickable);
    void UnRegisterItem(ItemType itemType, BasePickableObject* pickable);
    void ShowWaypoint(ItemType itemType);
    void HideWaypoint(ItemType itemType);
    void RespawnObject(const std::shared_ptr<Task>& task);
    void RespawnObject(ItemType itemType);
    /// Brings back the inactive objects of the given kinds; active ones stay where they are.
    void RespawnMissing(const std::vector<ItemType>& pickUpItems);
    void HideObject(ItemType itemType);
    /// A new day's start: props an earlier day changed (ironed, washed, cooked) go home as they were
    /// placed, listed or not, so the day's tasks find the kinds they ask for. The held one stays.
    void RestoreChangedProps();
    /// The first live, active object of the kind, or null.
    eng::Transform* GetItemTransform(ItemType itemType);
    BasePickableObject* GetCurrent(ItemType itemType);

    static void Reflect(eng::FieldTable<ItemManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Attaches every hub handler when `on`, detaches them otherwise.
    void Bind(bool on);
    ItemsEntry* Find(ItemType itemType);
};

}  // namespace game
