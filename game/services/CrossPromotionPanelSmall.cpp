/*
 * Shows a promoted game's icon as a tile inside a rectangle supplied by the caller.
 * SetCrossPromotionAd places and fills the tile but keeps it hidden, and DisplayAd then stores the
 * click callback and reveals it. A click hides the content without destroying the object; HideAd
 * does both.
 */
#include "game/services/CrossPromotionPanelSmall.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/CrossPromotionAd.h"
#include "game/services/ZelkCoreLog.h"

namespace game {

void CrossPromotionPanelSmall::OnEnable() {
    if (eng::Button* b = downloadBtn.Get())
        b->onClick.AddListener(this, &CrossPromotionPanelSmall::OnClickDownloadNow_Btn);
}

void CrossPromotionPanelSmall::OnDisable() {
    if (eng::Button* b = downloadBtn.Get()) b->onClick.RemoveListeners(this);
}

bool CrossPromotionPanelSmall::SetCrossPromotionAd(CrossPromotionAdGeneric* ad, eng::RectTransform* parent) {
    // Refusals return before the tile is moved or the parent is switched on.
    if (!parent || !ad) return false;
    if (!ad->IconTexture()) {
        ZelkCoreLog::LogError(TAG, "SetCrossPromotionAd Exception : the ad has no icon");
        return false;
    }
    if (eng::SceneObject* container = parentContainer.Get()) container->SetActive(false);
    // Only the pointer is kept, so the ad must live as long as the tile can be clicked.
    cpAd = ad;
    transform().SetParent(&parent->gameObject().transform(), false);
    parent->gameObject().SetActive(true);
    auto* grid = parent->gameObject().GetComponent<eng::GridLayoutGroup>();
    // An existing grid is reused, so placing another tile in the same parent does not add a second
    // one.
    if (!grid) grid = parent->gameObject().AddComponent<eng::GridLayoutGroup>();
    grid->constraint = eng::GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    // One column with a cell of the parent's size makes the tile fill it: a 200 by 100 parent
    // gives a 200 by 100 cell. The size is read once, so a later resize is not followed.
    grid->cellSize = parent->rect().size();
    if (eng::Image* icon = iconImg.Get()) icon->SetSprite(eng::Sprite::Create(ad->IconTexture()));
    return true;
}

void CrossPromotionPanelSmall::DisplayAd(std::function<void()> clickedCallback) {
    if (eng::Image* icon = iconImg.Get()) icon->gameObject().SetActive(true);
    adClickedCallback = std::move(clickedCallback);
    if (eng::SceneObject* container = parentContainer.Get()) container->SetActive(true);
}

void CrossPromotionPanelSmall::HideAd(bool destroyImmediately) {
    if (eng::SceneObject* container = parentContainer.Get()) container->SetActive(false);
    world().Destroy(&gameObject(), destroyImmediately ? 0.f : kHideSeconds);
}

void CrossPromotionPanelSmall::OnClickDownloadNow_Btn() {
    if (eng::SceneObject* container = parentContainer.Get()) container->SetActive(false);
    // Copied before the callback runs, so the page opened belongs to the ad that was clicked even
    // if the callback gives the tile another one.
    CrossPromotionAdGeneric* ad = cpAd;
    if (adClickedCallback) adClickedCallback();
    if (ad) ad->OpenStorePage();
}

void CrossPromotionPanelSmall::Reflect(eng::FieldTable<CrossPromotionPanelSmall>& f) {
    f.Add("parentContainer", &CrossPromotionPanelSmall::parentContainer)
        .Add("iconImg", &CrossPromotionPanelSmall::iconImg)
        .Add("downloadBtn", &CrossPromotionPanelSmall::downloadBtn);
}

}  // namespace game
