#pragma once

#include <functional>

#include "game/services/ResponseCallback.h"
#include "game/services/ZelkEnums.h"

namespace game {

class AdsProvider;

/// Banner set-up handed from the manager to every provider.
struct BannerAdUtils {
    float BannerWidth = 320.f;
    ZelkAdPosition BannerPosition = ZelkAdPosition::BottomCenter;
    bool IsAdaptive = true;
};

/// Native overlay set-up handed from the manager to every provider.
struct NativeAdUtils {
    ZelkAdPosition NativeAdPosition = ZelkAdPosition::BottomCenter;
    ZelkNativeMediaAspectRatio NativeAdMediaAspectRatio = ZelkNativeMediaAspectRatio::Any;
    ZelkNativeTemplateStyle NativeTemplateStyle = ZelkNativeTemplateStyle::Medium;
    int Width = 100;
    int Height = 100;
};

/// A provider could not show what was asked; the manager's failover answers the two callbacks.
using OnAdFailedToShow = std::function<void(ZelkAdType, AdsProvider*, ResponseCallback<bool> closedCallback,
                                            ResponseCallback<bool> rewardCallback)>;

/// A provider's ad SDK is ready; may be called from the SDK's thread.
using ProviderInitCallback = std::function<void(AdsProvider*)>;

}  // namespace game
