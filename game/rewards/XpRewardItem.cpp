/*
 * Shows one reward and grants it when told to. Init fills the widgets and asks the customisation
 * system whether the item is already owned, which decides between lock and ticks. Unlock later
 * selects and saves the item, then switches the entry to its owned look. The reflection tables of
 * the reward data types are kept here as well.
 */
#include "game/rewards/XpRewardItem.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/rewards/XpRewardData.h"

namespace game {

void XpRewardItem::Init(std::shared_ptr<CustomizationItemSO> item, const std::string& title, int reqXP) {
    data = std::move(item);
    // Without an item the icon keeps the template's picture, while title and target are still set.
    if (eng::Image* i = icon.Get(); i && data) {
        i->SetSpriteName(data->previewImage);
        i->SetNativeSize();
    }
    if (eng::Text* t = titleTxt.Get()) t->SetText(title);
    if (eng::Text* t = targetTxt.Get()) t->SetText(std::to_string(reqXP));
    targetXp = reqXP;
    const std::optional<ItemState> state =
        data ? EventManager::Customization::GetItemState.Raise(data->itemId) : std::nullopt;
    // No item, or a query that nobody answers, counts as locked, so the road will still grant the
    // entry.
    isUnlocked = state && *state != ItemState::Locked;
    UpdateState(isUnlocked);
}

// Changes only what is shown; callers set isUnlocked themselves.
void XpRewardItem::UpdateState(bool unlocked) {
    if (eng::SceneObject* o = tickObj1.Get()) o->SetActive(unlocked);
    if (eng::SceneObject* o = tickObj2.Get()) o->SetActive(unlocked);
    if (eng::SceneObject* o = lockIcon.Get()) o->SetActive(!unlocked);
}

void XpRewardItem::Unlock() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ItemUnlock, 1.f);
    // A reward without an item still plays its effects and counts as unlocked. Selection comes
    // before the save, so that the save can include it.
    if (data) {
        EventManager::Customization::SelectItem.RaiseIfHeard(data->itemId);
        EventManager::Save::UpdateSaveSystem.RaiseIfHeard();
    }
    if (eng::ShineEffect* s = shine.Get()) s->Play();
    isUnlocked = true;
    UpdateState(true);
}

void XpRewardItem::Reflect(eng::FieldTable<XpRewardItem>& f) {
    f.Add("data", &XpRewardItem::data)
        .Add("btn", &XpRewardItem::btn)
        .Add("targetXp", &XpRewardItem::targetXp)
        .Add("titleTxt", &XpRewardItem::titleTxt)
        .Add("targetTxt", &XpRewardItem::targetTxt)
        .Add("icon", &XpRewardItem::icon)
        .Add("lockIcon", &XpRewardItem::lockIcon)
        .Add("tickObj1", &XpRewardItem::tickObj1)
        .Add("tickObj2", &XpRewardItem::tickObj2)
        .Add("shine", &XpRewardItem::shine)
        .Add("isUnlocked", &XpRewardItem::isUnlocked);
}

void XpRewardData::Reflect(eng::FieldTable<XpRewardData>& f) {
    // The defaults repeat the initial values in the struct and must stay equal to them.
    f.Add("title", &XpRewardData::title)
        .Add("data", &XpRewardData::data)
        .Add("character", &XpRewardData::character, CustomizationCharacter::Mom)
        .Add("category", &XpRewardData::category, CategoryType::NONE);
}

void XpRoadRewards::Reflect(eng::FieldTable<XpRoadRewards>& f) {
    f.Add("rewardsList", &XpRoadRewards::rewardsList);
}

}  // namespace game
