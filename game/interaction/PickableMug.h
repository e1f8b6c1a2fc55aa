#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableForwards.h"

namespace game {

/// A mug that may be filled and drunk from; its steam stops when it goes home.
class PickableMug : public BasePickableObject,
                    public IPickable,
                    public IDropabble,
                    public IThrowable,
                    public IUsable,
                    public IHighlight,
                    public IName,
                    public IChangeable {
public:
    bool canThrow = false;
    eng::Ref<eng::ParticleSystem> particle;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override;
    void OnDrop() override { BasePickableObject::OnDrop(); }
    bool CanThrow() override { return canThrow; }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override { BasePickableObject::OnUse(); }
    void ChangeItemType(game::ItemType itemType) override { BasePickableObject::ChangeItemType(itemType); }
    void ResetObject() override;

    static void Reflect(eng::FieldTable<PickableMug>& f);
};

/// A glass of juice; handed over, it vanishes until an interactable fills one again.
class PickableJuiceGlass : public BasePickableObject,
                           public IPickable,
                           public IDropabble,
                           public IThrowable,
                           public IUsable,
                           public IHighlight,
                           public IName,
                           public IChangeable {
public:
    bool canThrow = false;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override { BasePickableObject::OnPickUp(hand); }
    void OnDrop() override { BasePickableObject::OnDrop(); }
    bool CanThrow() override { return canThrow; }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override;
    void ChangeItemType(game::ItemType itemType) override;
    void ResetObject() override;

    static void Reflect(eng::FieldTable<PickableJuiceGlass>& f);
};

/// A shirt that the iron turns from wrinkled to pressed; a pressed one hangs on its hanger.
class PickableWrinkledShirt : public BasePickableObject,
                              public IPickable,
                              public IDropabble,
                              public IThrowable,
                              public IUsable,
                              public IHighlight,
                              public IName,
                              public IChangeable {
public:
    bool canThrow = false;
    eng::Ref<eng::Renderer> _hangerRenderer;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override { BasePickableObject::OnPickUp(hand); }
    void OnDrop() override { BasePickableObject::OnDrop(); }
    bool CanThrow() override { return canThrow; }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override { BasePickableObject::OnUse(); }
    void ChangeItemType(game::ItemType itemType) override;

    static void Reflect(eng::FieldTable<PickableWrinkledShirt>& f);
};

/// A box that leaves the hand only by a throw or by an interactable taking it.
class BoxPickable : public BasePickableObject,
                    public IPickable,
                    public IThrowable,
                    public IUsable,
                    public IHighlight,
                    public IName {
public:
    bool canThrow = false;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override { BasePickableObject::OnPickUp(hand); }
    bool CanThrow() override { return canThrow; }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override { BasePickableObject::OnUse(); }

    static void Reflect(eng::FieldTable<BoxPickable>& f);
};

/// A milk carton: like the box, it is never simply put down.
class PickableMilk : public BoxPickable, public IChangeable {
public:
    void ChangeItemType(game::ItemType itemType) override { BasePickableObject::ChangeItemType(itemType); }
};

}  // namespace game
