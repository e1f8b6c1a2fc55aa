/*
 * Drives the look of one reward cell by switching its icons and recolouring its title. SetReward
 * fills in the gift, then SetAvailable, SetClaimed and Lock choose what is shown. The claimed
 * state has no flag of its own: it lives in the claimed icon.
 */
#include "game/progression/RewardItem.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// A reference that is not set is skipped, so a cell may lack some of its icons.
void Show(const eng::Ref<eng::SceneObject>& object, bool show) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(show);
}
}  // namespace

void RewardItem::SetReward(RewardType type, int coins, const std::string& icon,
                           const std::string& rewardName) {
    rewardType = type;
    rewardCash = coins;
    if (eng::Text* t = rewardTxt.Get()) t->SetText(rewardName);
    SetIcon(icon);
}

void RewardItem::SetIcon(const std::string& icon) {
    eng::Image* image = itemIcon.Get();
    if (!image) return;
    image->SetSpriteName(icon);
    // Resized only if the name led to a sprite; otherwise the image keeps its present size.
    if (image->sprite()) image->SetNativeSize();
}

void RewardItem::SetAvailable() {
    isUnlocked = true;
    if (eng::Text* t = titleText.Get()) t->color = currTitleColor;
    Show(lockedIcon, false);
    Show(availableIcon, true);
}

void RewardItem::SetClaimed() {
    Show(lockedIcon, false);
    Show(claimedIcon, true);
}

void RewardItem::Lock() {
    isUnlocked = false;
    if (eng::Text* t = titleText.Get()) t->color = titleColor;
    Show(lockedIcon, true);
    Show(availableIcon, false);
}

// Clears the flag and the coins only; the icons, texts and reward type stay until another call
// sets them.
void RewardItem::ResetRewards() {
    isUnlocked = false;
    rewardCash = 0;
}

// Reads back the icon that SetClaimed turns on, so a cell without that icon never counts as
// claimed.
bool RewardItem::claimed() const {
    const eng::SceneObject* o = claimedIcon.Get();
    return o && o->activeSelf();
}

void RewardItem::Reflect(eng::FieldTable<RewardItem>& f) {
    f.Add("itemIcon", &RewardItem::itemIcon)
        .Add("rewardTxt", &RewardItem::rewardTxt)
        .Add("lockedIcon", &RewardItem::lockedIcon)
        .Add("availableIcon", &RewardItem::availableIcon)
        .Add("claimedIcon", &RewardItem::claimedIcon)
        .Add("titleText", &RewardItem::titleText)
        .Add("titleColor", &RewardItem::titleColor, eng::Color::White())
        .Add("currTitleColor", &RewardItem::currTitleColor, eng::Color::White());
}

}  // namespace game
