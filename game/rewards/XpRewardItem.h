#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class SceneObject;
class ShineEffect;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class CustomizationItemSO;

/// One reward on the experience road: its picture, title and experience target, locked or ticked.
class XpRewardItem : public eng::Behaviour {
public:
    std::shared_ptr<CustomizationItemSO> data;
    eng::Ref<eng::Button> btn;
    /// Total experience at which the road grants it.
    int targetXp = 0;
    eng::Ref<eng::Text> titleTxt;
    eng::Ref<eng::Text> targetTxt;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::SceneObject> lockIcon;
    eng::Ref<eng::SceneObject> tickObj1;
    eng::Ref<eng::SceneObject> tickObj2;
    eng::Ref<eng::ShineEffect> shine;
    bool isUnlocked = false;

    /// Shows the item and its target; owned already when its state is answered and not Locked.
    void Init(std::shared_ptr<CustomizationItemSO> item, const std::string& title, int reqXP);
    void UpdateState(bool unlocked);
    /// Grants the item (selected and saved) with a sound and a shine.
    void Unlock();

    static void Reflect(eng::FieldTable<XpRewardItem>& f);
};

}  // namespace game
