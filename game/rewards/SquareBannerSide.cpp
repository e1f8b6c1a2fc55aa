/*
 * Makes room for a square banner by pinning a panel to its parent's right edge, and leaves the
 * panel alone when no banner is loaded.
 */
#include "game/rewards/SquareBannerSide.h"

#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EventManager.h"

namespace game {

void ShowSquareBannerBeside(eng::RectTransform* body, float pivotX) {
    eng::sdk::GameAnalyticsSdk::AddDesignEvent("ZelkCore:GoogleMobileAds:Native:Show");
    if (!EventManager::AdEvents::IsSquareBannerLoaded.Raise().value_or(false)) return;
    PlaceBesideSquareBanner(body, pivotX);
    EventManager::AdEvents::ShowSquareBanner.Raise(BannerPosition::BottomLeft);
}

void PlaceBesideSquareBanner(eng::RectTransform* body, float pivotX) {
    if (!body) return;
    body->SetAnchorMin({1.f, 0.5f});
    body->SetAnchorMax({1.f, 0.5f});
    // With both anchors on one point the body keeps its size, and pivotX sets which part of it
    // sits on the edge.
    body->SetPivot({pivotX, 0.5f});
    body->SetAnchoredPosition({0.f, -50.f});
}

}  // namespace game
