#include "game/services/ZelkCoreWrapper.h"

namespace game {

ZelkCoreWrapper* ZelkCoreWrapper::Instance() { return nullptr; }

void ZelkCoreWrapper::ShowInterstitial(std::function<void()> action, const std::string&) {
    if (action) action();
}
void ZelkCoreWrapper::ShowRewardedVideo(std::function<void()>, std::function<void()> onShown, const std::string&) {
    if (onShown) onShown();
}
void ZelkCoreWrapper::HideBannerAd() {}
void ZelkCoreWrapper::UnHideBannerAd() {}
void ZelkCoreWrapper::DestroyFallBackInterstitialAd() {}

}  // namespace game
