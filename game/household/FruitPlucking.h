#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class Camera;
class PhysicsRaycaster;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class FruitBasket;
class PluckableFruit;
class PlayerReferenceManager;

/// The apple tree: an empty-hand tap lifts the player into it, where taps on the fruits fill the bucket
/// in the hand; closing the picking panel lowers the player again and reports the harvest.
class FruitPlucking : public HouseholdInteractable {
public:
    // What the tree, the bucket and the panel tell each other while a climb runs.
    static inline eng::Event<PluckableFruit*> onFruitClick{"FruitPlucking.onFruitClick"};
    static inline eng::Event<> onFruitPluck{"FruitPlucking.onFruitPluck"};
    static inline eng::Event<> onFruitsCollected{"FruitPlucking.onFruitsCollected"};
    static inline eng::Event<> onPanelClose{"FruitPlucking.onPanelClose"};

    static constexpr float kStepSeconds = 0.25f;
    static constexpr float kClimbSeconds = 1.5f;
    static constexpr float kDownSeconds = 1.f;
    /// With this few fruits left the panel can be closed at once.
    static constexpr int kFewFruitsLeft = 2;

    eng::Ref<eng::Transform> pluckPos;
    eng::Vector3 playerPos{0.f};
    eng::Vector3 playerRot{0.f};
    eng::Ref<FruitBasket> _bucket;
    std::vector<eng::Ref<PluckableFruit>> _fruits;
    eng::Ref<eng::SceneObject> _particles;
    bool itemClicked = false;

    FruitPlucking() { hooksTasks = true; }

    void IdleInteraction(IPickable* pickable) override;
    void ClimbDown();
    int availableFruits() const { return _availableFruits; }
    bool inTree() const { return _inTree; }

    static void Reflect(eng::FieldTable<FruitPlucking>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;

private:
    void HidePointer(PluckableFruit* fruit);
    void UpdateFruitCount() { --_availableFruits; }
    void Climbed();

    eng::Ref<PlayerReferenceManager> _player;
    eng::Ref<eng::Camera> _plyrCam;
    eng::Ref<eng::PhysicsRaycaster> _raycaster;
    int _availableFruits = 0;
    bool _inTree = false;
};

}  // namespace game
