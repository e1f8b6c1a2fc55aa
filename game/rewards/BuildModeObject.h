#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/rewards/BuildItemType.h"
#include "game/rewards/BuildModeCategoryType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// One variant model of a furniture slot.
struct BuildModeSlotItem {
    BuildItemType key = BuildItemType::NONE;
    eng::Ref<eng::SceneObject> model;

    static void Reflect(eng::FieldTable<BuildModeSlotItem>& f);
};

/// A piece of furniture in the house: shows the chosen variant of its category, or its first model
/// while none of its variants is chosen.
class BuildModeObject : public eng::Behaviour, public IBuildable {
public:
    /// Seconds (real time) of the pop a newly shown variant makes.
    static constexpr float kPopSeconds = 0.25f;

    /// The variant models, in table order.
    std::vector<BuildModeSlotItem> items;
    BuildModeCategoryType categoryType = BuildModeCategoryType::Piano;

    BuildModeCategoryType GetCategoryType() override { return categoryType; }
    /// Shows the models of the variants saved as chosen, or the first model when none is.
    void SetStatus();
    /// A variant became the chosen one; only a variant of this slot changes what it shows.
    void OnSelect(BuildItemType key);

    static void Reflect(eng::FieldTable<BuildModeObject>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The authored scale of each model, which every pop grows back to.
    std::vector<eng::Vector3> _fullScales;
};

}  // namespace game
