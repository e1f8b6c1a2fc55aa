#pragma once

#include <functional>
#include <memory>

#include "engine/render/Material.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableForwards.h"

namespace game {

/// A slice of bread that a toaster turns into toast; it goes home plain.
class PickableBread : public BasePickableObject,
                      public IPickable,
                      public IDropabble,
                      public IHighlight,
                      public IName,
                      public IChangeable,
                      public IContainable {
public:
    /// The loose slice, put back in place whenever the bread is picked up.
    eng::Ref<eng::Transform> slice;
    std::shared_ptr<eng::Material> toastMat;
    std::shared_ptr<eng::Material> originalMat;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override;
    void OnDrop() override { BasePickableObject::OnDrop(); }
    void ChangeItemType(game::ItemType itemType) override;
    void ResetObject() override;
    void SetOnContainedPickUp(std::function<void()> callback) override {
        _onContainedPickUp = std::move(callback);
    }
    std::function<void()> OnContainedPickUp() override { return _onContainedPickUp; }

    void ResetSlice();

    static void Reflect(eng::FieldTable<PickableBread>& f);

private:
    void Paint(const std::shared_ptr<eng::Material>& material);
    std::function<void()> _onContainedPickUp;
};

}  // namespace game
