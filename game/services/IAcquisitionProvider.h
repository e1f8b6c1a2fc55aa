#pragma once

#include <memory>

#include "game/services/AnalyticsEvents.h"

namespace game {

class ZelkCoreSettings;

/// An attribution service: started with the consent answers, told about every paid ad.
class IAcquisitionProvider {
public:
    virtual ~IAcquisitionProvider() = default;
    virtual void Initialize(const std::shared_ptr<ZelkCoreSettings>& settings, bool consent, bool canTrack,
                            bool isGDPRArea) = 0;
    virtual void TrackAdPaidEvent(const CustomAdPaidEventArgs& args) = 0;
};

}  // namespace game
