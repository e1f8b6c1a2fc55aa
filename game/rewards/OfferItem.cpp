/*
 * Fills one offer card and plays its entrance. ShowItem and ShowCash both store the offer in
 * `item`, which is what the rewarded button's handler later reads to know what to grant, and both
 * leave the rewarded button as the visible one. Animate runs separately, after filling, and keeps
 * its sequence in `_animation` so that disabling the card can stop it.
 */
#include "game/rewards/OfferItem.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// Coins travel as an item: the id marks the record as cash and the price carries the amount, so
// Cash(300) is later paid out as 300 coins.
PopupOfferItem PopupOfferItem::Cash(int amount) {
    auto coins = std::make_shared<CustomizationItemSO>();
    coins->itemId = CashRewardId;
    coins->price = amount;
    return PopupOfferItem{std::move(coins), {}};
}

void PopupOfferItem::Reflect(eng::FieldTable<PopupOfferItem>& f) {
    f.Add("data", &PopupOfferItem::data).Add("title", &PopupOfferItem::title);
}

namespace {
void ShowPicture(const eng::Ref<eng::Image>& ref, const std::string& sprite) {
    eng::Image* image = ref.Get();
    if (!image) return;
    image->SetSpriteName(sprite);
    image->SetNativeSize();
}
void SetText(const eng::Ref<eng::Text>& ref, const std::string& text) {
    if (eng::Text* t = ref.Get()) t->SetText(text);
}
}  // namespace

void OfferItem::ShowButtons() {
    if (eng::Button* b = rAdBtn.Get()) b->gameObject().SetActive(true);
    if (eng::Button* b = buyBtn.Get()) b->gameObject().SetActive(false);
}

void OfferItem::ShowItem(const PopupOfferItem& offer) {
    item = offer;
    // An offer without data changes only the title; picture and price keep what they showed
    // before.
    if (offer.data) {
        ShowPicture(icon, offer.data->previewImage);
        SetText(priceTxt, std::to_string(offer.data->price));
    }
    SetText(title, offer.title);
    ShowButtons();
}

void OfferItem::ShowCash(const std::string& cashSprite, int amount) {
    item = PopupOfferItem::Cash(amount);
    ShowPicture(icon, cashSprite);
    SetText(title, eng::Format("{0} Cash", amount));
    ShowButtons();
}

// Call this with the card at its resting place, because its current position becomes the end of
// the flight.
void OfferItem::Animate() {
    eng::Transform* center = _center.Get();
    if (!center) return;
    eng::Transform& card = transform();
    const eng::Vector3 target = card.position();
    card.SetLocalScale(eng::Vector3(0.f));
    // Starts 92% of the way to the centre: with the target at x = 100 and the centre at x = 600,
    // the card begins at x = 560.
    card.SetPosition(target + (center->position() - target) * EntranceStart);
    _animation.Kill();
    _animation = eng::Tween::Sequence();
    // The move overlaps the growth. With a delay of 0.2 the card grows from 0.2 to 0.7 seconds and
    // moves from 0.5 to 1.0.
    _animation.AppendInterval(_animDelay)
        .Append(eng::DOScale(card, 1.f, GrowSeconds).SetEase(eng::Ease::OutBack))
        .Insert(_animDelay + 0.3f, eng::DOMove(card, target, GrowSeconds))
        .SetUpdate(true)
        .Play();
}

void OfferItem::Reflect(eng::FieldTable<OfferItem>& f) {
    f.Add("title", &OfferItem::title)
        .Add("icon", &OfferItem::icon)
        .Add("buyBtn", &OfferItem::buyBtn)
        .Add("priceTxt", &OfferItem::priceTxt)
        .Add("rAdBtn", &OfferItem::rAdBtn)
        .Add("_center", &OfferItem::_center)
        .Add("_animDelay", &OfferItem::_animDelay, 0.f);
}

}  // namespace game
