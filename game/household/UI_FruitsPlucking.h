#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The picking panel while the player is in the tree: counts this climb's fruits and offers the way
/// down once the bucket is full, or at once when there is nothing to fill.
class UI_FruitsPlucking : public eng::Behaviour {
public:
    eng::Ref<eng::Text> pluckedTxt;
    /// Hidden in the template.
    eng::Ref<eng::Button> closeBtn;
    int pluckedCount = 0;

    void UpdateCount();
    void EnableExit();
    void ClosePanel();

    static void Reflect(eng::FieldTable<UI_FruitsPlucking>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCount();
};

}  // namespace game
