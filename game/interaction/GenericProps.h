#pragma once

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/interaction/GenericBaseChangeable.h"
#include "game/interaction/GenericBasePickable.h"

namespace game {

// Household props that need nothing beyond the generic bases but their own few steps.

/// Food carried to a plate or a guest.
class PickableFood : public GenericBasePickable {};

/// A spray bottle; its mist plays while a chore sprays it.
class PickablePerfume : public GenericBasePickable {
public:
    eng::Ref<eng::ParticleSystem> mist;

    static void Reflect(eng::FieldTable<PickablePerfume>& f);
};

/// A basketball: rests with physics at home and comes back the moment it is used on the hoop.
class PickableBasketball : public GenericBasePickable {
public:
    void ResetObject() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemUse(game::ItemType item, InteractionTarget target);
};

/// A food tray whose holder is told when the tray is taken and put down.
class PickableFoodTray : public GenericBasePickable {
public:
    std::function<void()> onPickUp;
    std::function<void()> onDrop;

    void OnPickUp(eng::Transform& hand) override;
    /// Put down, the tray stays where it is.
    void OnDrop() override;
};

/// A fried egg that shows its plate while carried and is gone once it goes home.
class PickableFriedEgg : public GenericBasePickable {
public:
    eng::Ref<eng::SceneObject> plate;

    void OnPickUp(eng::Transform& hand) override;
    void ResetObject() override;

    static void Reflect(eng::FieldTable<PickableFriedEgg>& f);
};

/// Sushi that a pan cooks; the holder it sits in hears of every pick-up until it goes home.
class PickableSushi : public GenericBaseChangeable, public IContainable {
public:
    void OnPickUp(eng::Transform& hand) override;
    void SetOnContainedPickUp(std::function<void()> callback) override {
        GenericBaseChangeable::OnContainedPickUp = std::move(callback);
    }
    std::function<void()> OnContainedPickUp() override { return GenericBaseChangeable::OnContainedPickUp; }
};

/// A watering can that showers when used on a plant.
class PickableWatercan : public GenericBaseChangeable {
public:
    eng::Ref<eng::ParticleSystem> shower;

    void OnUse() override;

    static void Reflect(eng::FieldTable<PickableWatercan>& f);
};

}  // namespace game
