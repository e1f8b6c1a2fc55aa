#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class AudioClip;
class Outline;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class ItemBasket;

/// A stock crate under the fridge's trays: while selected and pressed it hands its items one by one to
/// the open tray.
class StockBasket : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    static constexpr float PopInterval = 0.1f;
    static constexpr const char* FullTrayToast = "Tray is Already Full";

    /// The template path of the food item it holds.
    std::string itemTemplate;
    std::vector<eng::Ref<eng::Transform>> itemPositions;
    eng::Ref<eng::Transform> handle;
    eng::Ref<eng::Outline> outline;
    std::vector<eng::Ref<eng::SceneObject>> items;
    eng::Ref<ItemBasket> targetBasket;
    bool isEnabled = false;
    std::shared_ptr<eng::AudioClip> clip;
    eng::RoutineHandle popRoutine;

    /// The pitch of the pop that leaves `filled` of `total` slots taken: rises from just above 1 to 2.
    static float PopPitch(int filled, int total);

    void Fill();
    void Empty();
    void Select();
    void DeSelect();
    /// Removes and returns the last item still in the crate; null when it is empty.
    eng::SceneObject* GetItem();
    bool IsPopping() const { return _popping; }

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

    static void Reflect(eng::FieldTable<StockBasket>& f);

private:
    eng::Routine PopItems();
    void StopPopping();

    bool _popping = false;
};

}  // namespace game
