#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/rewards/PopupOfferItem.h"

namespace eng {
class Button;
class Image;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One card of an offer row: the item's picture, title and price, and the rewarded button that grants it.
class OfferItem : public eng::Behaviour {
public:
    static constexpr float GrowSeconds = 0.5f;
    /// The share of the way towards `_center` a card starts its entrance from.
    static constexpr float EntranceStart = 0.92f;

    PopupOfferItem item;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Image> icon;
    /// Coin-buy button; every filling hides it.
    eng::Ref<eng::Button> buyBtn;
    eng::Ref<eng::Text> priceTxt;
    eng::Ref<eng::Button> rAdBtn;
    /// The point the card flies in from; without it the card does not animate.
    eng::Ref<eng::Transform> _center;
    float _animDelay = 0.f;
    eng::SequenceHandle _animation;

    /// Shows the card with an item offer.
    void ShowItem(const PopupOfferItem& offer);
    /// Shows the card with a coin offer of `amount` coins; the price text keeps what it read.
    void ShowCash(const std::string& cashSprite, int amount);
    /// Plays the entrance on real time.
    void Animate();

    static void Reflect(eng::FieldTable<OfferItem>& f);

protected:
    void OnDisable() override { _animation.Kill(); }

private:
    void ShowButtons();
};

}  // namespace game
