#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdAppliance.h"
#include "game/interaction/ItemType.h"

namespace eng {
class AudioClip;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The dishwasher: the held dishes go in behind the door, wash under the progress bar and fly back into
/// the hand clean. An empty hand opens and closes the door.
class InteractableDishwasher : public HouseholdAppliance {
public:
    /// What the dishes become (clean dishes lose their leftovers).
    game::ItemType _newItemType = game::ItemType::None;
    /// Where the dishes sit inside (position and angles).
    eng::Ref<eng::Transform> _dishesPositionInDishwasher;
    eng::Ref<eng::Transform> _door;
    eng::Vector3 _doorOpenRotation{0.f};
    eng::Vector3 _doorCloseRotation{0.f};
    std::shared_ptr<eng::AudioClip> _platesAudio;
    std::shared_ptr<eng::AudioClip> _machineAudio;
    /// Set when the door starts opening, cleared when it starts closing.
    bool isOpen = false;

    static constexpr float kDoorSeconds = 0.35f;
    static constexpr float kInsideAt = 0.35f;
    static constexpr float kCloseAt = 1.35f;
    static constexpr float kWashAt = 1.7f;
    static constexpr float kWashSeconds = 5.f;
    static constexpr float kCleanAt = 6.7f;
    static constexpr float kBackAt = 7.05f;
    static constexpr float kDoneAt = 7.55f;

    void IdleInteraction(IPickable* pickable) override;
    void InteractionAction(IPickable* pickable) override;
    void Open(std::function<void()> onCompleteAction = {});
    void Close(std::function<void()> onCompleteAction = {});

    static void Reflect(eng::FieldTable<InteractableDishwasher>& f);

protected:
    bool ReferencesSet() override;
    bool FitsSequence(IPickable& pickable) override;

private:
    void TurnDoor(eng::Vector3 to, std::function<void()> onComplete);
};

}  // namespace game
