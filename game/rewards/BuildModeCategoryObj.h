#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/rewards/BuildModeCategoryType.h"

namespace eng {
class Button;
class Image;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BuildModeCategorySO;

/// A category button of the build-mode panel's column.
class BuildModeCategoryObj : public eng::Behaviour {
public:
    eng::Ref<eng::Button> button;
    /// Sprite names of the button's background when selected and when not.
    std::string selectedSprite, unSelectedSprite;
    eng::Ref<eng::Image> icon;
    BuildModeCategoryType categoryType = BuildModeCategoryType::None;
    std::shared_ptr<BuildModeCategorySO> _categorySO;
    eng::Ref<eng::Transform> instantiationParent;

    void Init(std::shared_ptr<BuildModeCategorySO> categorySO, eng::Transform* parent);
    /// Shows this button selected and the previously selected one not.
    void OnSelect();
    void OnDeselect();

    static void Reflect(eng::FieldTable<BuildModeCategoryObj>& f);

private:
    void SetBackground(const std::string& sprite);
};

}  // namespace game
