#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

#include "game/services/ZelkEnums.h"

namespace game {

/// A progression step for the analytics services; the score is carried but never sent.
struct ProgressionEventParamters {
    ZelkProgressionStatus status = ZelkProgressionStatus::Undefined;
    std::string progression1;
    std::string progression2;
    std::string progression3;
    std::optional<int> score;
    std::string ToString() const { return game::ToString(status) + ":" + progression1; }
};

/// A resource flow: a source when `isSource`, else a sink.
struct ResourceEventParameters {
    bool isSource = false;
    std::string currency;
    int amount = 0;
    std::string itemType;
    std::string itemName;
    std::string ToString() const { return currency + " " + std::to_string(amount); }
};

/// Declared for ad events; the kit sends its ad steps as CustomAdActionEventArgs instead.
struct AdEventParameters {
    ZelkAdAction adAction = ZelkAdAction::None;
    ZelkAdType adType = ZelkAdType::None;
    std::string adSdkName;
    std::string adPlacement;
    std::string eventName = "adEvent";
};

/// A custom event record; nothing in the kit sends one.
struct CustomEventParameters {
    std::string eventName;
    std::optional<float> score;
    std::map<std::string, std::any> eventProperties;
    std::optional<std::string> eventType;
    std::string ToString() const { return eventName; }
};

/// One ad lifecycle step.
struct CustomAdActionEventArgs {
    SupportedMediations mediation = SupportedMediations::None;
    ZelkAdType adType = ZelkAdType::None;
    ZelkAdAction adAction = ZelkAdAction::None;
    std::string placement;
    std::string miscTag;
    std::string ToString() const {
        return game::ToString(mediation) + ":" + game::ToString(adType) + ":" + game::ToString(adAction);
    }
};

/// A paid-ad notification; `Revenue` in currency units.
struct CustomAdPaidEventArgs {
    std::string Precision;
    double Revenue = 0.0;
    std::string CurrencyCode;
    std::string AdUnitId;
    std::string NetworkName;
    SupportedMediations Mediation = SupportedMediations::None;
    ZelkAdType Adtype = ZelkAdType::None;
    bool IsRevenueThresholdEvent = false;
};

}  // namespace game
