#pragma once

#include "game/framework/GameEnum.h"

// The kit's enumerations. Their numbers are stored in the settings asset and written into analytics
// event paths by name, so both must stay as they are.
namespace game {

// clang-format off
#define PUBLISHING_STORES(X) \
    X(None, 0) X(GooglePlayStore, 1) X(AppleAppstore, 2) X(AmazonAppstore, 3) X(HuaweiAppsGallery, 4)
// clang-format on
GAME_ENUM(PublishingStores, PUBLISHING_STORES)

#define STUDIOS(X) X(None, 0) X(Quor, 1) X(Tamblet, 2)
GAME_ENUM(Studios, STUDIOS)

#define ORIENTAITONS(X) X(None, 0) X(Portrait, 1) X(Landscape, 2)
GAME_ENUM(Orientaitons, ORIENTAITONS)

#define SUPPORTED_MEDIATIONS(X) X(None, 0) X(GoogleMobileAds, 1) X(ApplovinMax, 2) X(LevelPlay, 3)
GAME_ENUM(SupportedMediations, SUPPORTED_MEDIATIONS)

// clang-format off
#define ZELK_AD_TYPE(X)                                                                               \
    X(None, 0)                                                                                        \
    X(Interstitial, 1)                                                                                \
    X(RewardedVideo, 2)                                                                               \
    X(RewardedInterstitial, 3) X(Banner, 4) X(AppOpen, 5) X(Immersive, 6) X(Native, 7) X(Adapters, 8) \
        X(SquareBanner, 9)
// clang-format on
GAME_ENUM(ZelkAdType, ZELK_AD_TYPE)

// clang-format off
#define ZELK_AD_ACTION(X)                                                                         \
    X(None, 0)                                                                                    \
    X(Initialize, 1)                                                                              \
    X(AwaitingInit, 2)                                                                            \
    X(Initialized, 3) X(Request, 4) X(AwaitingLoad, 5) X(Loaded, 6) X(Show, 7) X(WillShow, 8)     \
        X(Displaying, 9) X(UserRewarded, 10) X(Closed, 11) X(FailedToOpen, 12) X(NoInventory, 13) \
            X(TimeCapped, 14) X(FailShowAdOpen, 15) X(InternalError, 16) X(MiscTag, 17)
// clang-format on
GAME_ENUM(ZelkAdAction, ZELK_AD_ACTION)

// clang-format off
#define ZELK_AD_POSITION(X) \
    X(BottomCenter, 0) X(BottomLeft, 1) X(BottomRight, 2) X(TopCenter, 3) X(TopLeft, 4) X(TopRight, 5)
// clang-format on
GAME_ENUM(ZelkAdPosition, ZELK_AD_POSITION)

#define ZELK_NATIVE_MEDIA_ASPECT_RATIO(X) X(Any, 0) X(Landscape, 1) X(Portrait, 2) X(Square, 3)
GAME_ENUM(ZelkNativeMediaAspectRatio, ZELK_NATIVE_MEDIA_ASPECT_RATIO)

#define ZELK_NATIVE_TEMPLATE_STYLE(X) X(Medium, 0) X(Small, 1)
GAME_ENUM(ZelkNativeTemplateStyle, ZELK_NATIVE_TEMPLATE_STYLE)

#define EID_FILLING_STATUS(X) X(Filled, 0) X(NotFilled, 1) X(LengthProblem, 2)
GAME_ENUM(EIdFillingStatus, EID_FILLING_STATUS)

#define ZELK_CORE_LOG_LEVEL(X) X(ERROR, 0) X(WARNING, 1) X(DEBUG, 2)
GAME_ENUM(ZelkCoreLogLevel, ZELK_CORE_LOG_LEVEL)

#define ZELK_PROGRESSION_STATUS(X) X(Undefined, 0) X(Start, 1) X(Complete, 2) X(Fail, 3)
GAME_ENUM(ZelkProgressionStatus, ZELK_PROGRESSION_STATUS)

#define ZELK_RESOURCE_FLOW_TYPE(X) X(Undefined, 0) X(Source, 1) X(Sink, 2)
GAME_ENUM(ZelkResourceFlowType, ZELK_RESOURCE_FLOW_TYPE)

#define ZELK_ERROR_SEVERITY(X) X(Undefined, 0) X(Debug, 1) X(Info, 2) X(Warning, 3) X(Error, 4) X(Critical, 5)
GAME_ENUM(ZelkErrorSeverity, ZELK_ERROR_SEVERITY)

}  // namespace game
