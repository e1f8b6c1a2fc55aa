#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class ParticleSystem;
class Renderer;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The garden bed: dug with the shovel, sown with the seeds and watered with the can, in that order,
/// with an icon of the next tool over it for a player close by. The watering grows the flowers and
/// pays 5 coins; a task that ends at the bed makes it ready to dig again.
class InteractablePlantField : public HouseholdInteractable {
public:
    eng::Ref<eng::SceneObject> dirtHole;
    eng::Ref<eng::SceneObject> flowers;
    eng::Ref<eng::ParticleSystem> digParticle;
    eng::Ref<eng::ParticleSystem> sparkle;
    eng::Ref<eng::ParticleSystem> splash;
    /// The icon over the bed, a quad whose texture is the icon's sprite.
    eng::Ref<eng::Renderer> sprite;
    /// Sprite names by step: the shovel, the seeds, the watering can.
    std::vector<std::string> icons;
    float displayDistance = 1.f;
    bool canShovel = true;
    bool canWater = false;
    bool canPlantSeed = false;

    static constexpr int kCoins = 5;
    static constexpr float kHoleDelay = 0.5f;
    static constexpr float kHoleGrowSeconds = 2.f;
    static constexpr eng::Vector3 kHoleScale{0.45f, 0.2f, 0.45f};
    static constexpr float kFlowersDelay = 1.f;
    static constexpr float kFlowersGrowSeconds = 2.f;
    static constexpr float kFlowersScale = 0.5f;
    static constexpr float kFlowersHideSeconds = 0.25f;
    static constexpr float kSeedsReturnSeconds = 15.f;

    InteractablePlantField() { hooksTasks = true; }

    void InteractionAction(IPickable* pickable) override;
    /// Back to the first step, the icon showing the shovel.
    void ResetField();

    static void Reflect(eng::FieldTable<InteractablePlantField>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void FixedUpdate() override;

private:
    void Dig(IPickable& shovel);
    void Sow(IPickable& seeds);
    void Water(IPickable& can);
    void SetSteps(bool shovel, bool water, bool seed);
    void ShowIcon(size_t step);
    eng::TweenHandle Grow(eng::SceneObject& part, eng::Vector3 to, float delay, float seconds);

    eng::Ref<eng::Transform> _player;
};

}  // namespace game
