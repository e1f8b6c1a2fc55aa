/*
 * Joins the shared prop behaviour of BasePickableObject to the small interfaces through which
 * other code asks what a prop can do. Calls arriving through an interface are passed straight to
 * the base, apart from throwing permission, which comes from a scene field, and pick-up, which
 * adds an animation trigger.
 */
#pragma once

#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"

namespace game {

/// A prop with the common choices: held, used, highlighted, named, dropped and, when allowed, thrown.
class GenericBasePickable : public BasePickableObject,
                            public IPickable,
                            public IUsable,
                            public IHighlight,
                            public IName,
                            public IDropabble,
                            public IThrowable {
public:
    /// Scene value: whether the drop button throws this prop.
    bool canThrow = false;

    // A function in one base class does not implement a virtual of the same name in another, so
    // each is overridden here and forwarded.
    eng::Transform& Transform() override { return BasePickableObject::Transform(); }
    game::ItemType ItemType() override { return BasePickableObject::ItemType(); }
    std::string Name() override { return BasePickableObject::Name(); }
    bool CanDrop() override { return BasePickableObject::CanDrop(); }
    void SetCanDrop(bool value) override { BasePickableObject::SetCanDrop(value); }
    virtual bool CanThrow() override { return canThrow; }

    // Overrides in derived props call this first, so the base steps and the animation trigger
    // still happen.
    void OnPickUp(eng::Transform& hand) override;
    void OnDrop() override { BasePickableObject::OnDrop(); }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override { BasePickableObject::OnUse(); }
    void OnHighlightStart() override { BasePickableObject::OnHighlightStart(); }
    void OnHighlightEnd() override { BasePickableObject::OnHighlightEnd(); }

    static void Reflect(eng::FieldTable<GenericBasePickable>& f);
};

}  // namespace game
