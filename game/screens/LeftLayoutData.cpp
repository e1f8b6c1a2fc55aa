/*
 * Places one HUD control by switching its rect between two stored sets of position and scale.
 */
#include "game/screens/LeftLayoutData.h"

#include "engine/core/Reflection.h"

namespace game {

// Const because it changes the rect and not this record. With no rect set it does nothing.
void LeftLayoutData::SetPos(bool isFullBanner) const {
    eng::RectTransform* rt = rect.Get();
    if (!rt) return;
    const eng::Vector2 position = isFullBanner ? defaultPosition : halfBannerPosition;
    const eng::Vector2 scale = isFullBanner ? defaultScale : halfBannerScale;
    rt->SetAnchoredPosition(position);
    rt->SetLocalScale({scale.x, scale.y, 0.f});
}

void LeftLayoutData::Reflect(eng::FieldTable<LeftLayoutData>& f) {
    // These defaults match the member initialisers: zero positions and scales of one.
    f.Add("name", &LeftLayoutData::name)
        .Add("rect", &LeftLayoutData::rect)
        .Add("defaultPosition", &LeftLayoutData::defaultPosition, eng::Vector2{0.f})
        .Add("defaultScale", &LeftLayoutData::defaultScale, eng::Vector2{1.f})
        .Add("halfBannerPosition", &LeftLayoutData::halfBannerPosition, eng::Vector2{0.f})
        .Add("halfBannerScale", &LeftLayoutData::halfBannerScale, eng::Vector2{1.f});
}

}  // namespace game
