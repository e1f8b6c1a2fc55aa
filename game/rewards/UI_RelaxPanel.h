#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/rewards/PanelOffers.h"

namespace eng {
class Button;
class CanvasGroup;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A break panel: 20 coins for a rewarded video, buttons to the shop and to customisation, and a strip
/// of offers. Its reward closes it at once; its close shows the skip interstitial only when the forced
/// gate allows and no offer of the strip was granted.
class UI_RelaxPanel : public eng::Behaviour {
public:
    static constexpr int kRewardCash = 20;
    static constexpr float kShrinkSeconds = 0.5f;

    eng::Ref<eng::Button> rAdButton;
    eng::Ref<eng::Button> closeButton;
    eng::Ref<eng::Button> shopButton;
    eng::Ref<eng::Button> customizationButton;
    eng::Ref<eng::CanvasGroup> panelCanvas;
    /// The panel body that shrinks away on close.
    eng::Ref<eng::Transform> container;
    /// Where the rewarded button was when the panel came up: the start of the coin flight.
    eng::Vector3 rAdPosition{0.f};
    PanelOffers offers;

    void OnRewardedClick();
    void OnClickClose();
    void OnClickShop();
    void OnClickCustomization();
    void ClosePanel();

    static void Reflect(eng::FieldTable<UI_RelaxPanel>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReward();
    void ClearButtons();
    eng::TweenHandle _shrink;
};

}  // namespace game
