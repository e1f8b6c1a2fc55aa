#pragma once

#include <functional>

#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"

namespace game {

/// A prop that turns into other item kinds (an empty mug that is filled) and is listed in the item
/// registry under its current kind as well as its authored one.
class GenericBaseChangeable : public BasePickableObject,
                              public IPickable,
                              public IUsable,
                              public IHighlight,
                              public IName,
                              public IDropabble,
                              public IThrowable,
                              public IChangeable {
public:
    /// Set by a holder the prop sits in; cleared when the prop goes home.
    std::function<void()> OnContainedPickUp;
    /// Scene value: whether the drop button throws this prop.
    bool canThrow = false;

    eng::Transform& Transform() override { return BasePickableObject::Transform(); }
    game::ItemType ItemType() override { return BasePickableObject::ItemType(); }
    std::string Name() override { return BasePickableObject::Name(); }
    bool CanDrop() override { return BasePickableObject::CanDrop(); }
    void SetCanDrop(bool value) override { BasePickableObject::SetCanDrop(value); }
    virtual bool CanThrow() override { return canThrow; }

    void OnPickUp(eng::Transform& hand) override;
    void OnDrop() override { BasePickableObject::OnDrop(); }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override { BasePickableObject::OnUse(); }
    void OnHighlightStart() override { BasePickableObject::OnHighlightStart(); }
    void OnHighlightEnd() override { BasePickableObject::OnHighlightEnd(); }
    void ChangeItemType(game::ItemType itemType) override;
    void ResetObject() override;

    /// The kind authored in the scene.
    game::ItemType authoredItemType() const { return _itemType; }

    static void Reflect(eng::FieldTable<GenericBaseChangeable>& f);

protected:
    void Awake() override;

private:
    /// Leaves the registry list of `from` and joins the one of `to`.
    void MoveListing(game::ItemType from, game::ItemType to);
    game::ItemType _itemType = game::ItemType::None;
};

}  // namespace game
