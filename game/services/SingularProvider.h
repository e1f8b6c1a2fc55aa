#pragma once

#include "game/services/AbstractManager.h"
#include "game/services/IAcquisitionProvider.h"

namespace game {

/// An attribution provider kept for settings that name it; it reports nothing.
class SingularProvider : public AbstractManager<SingularProvider>, public IAcquisitionProvider {
public:
    void Initialize(const std::shared_ptr<ZelkCoreSettings>& /*settings*/, bool /*consent*/,
                    bool /*canTrack*/, bool /*isGDPRArea*/) override {}
    void TrackAdPaidEvent(const CustomAdPaidEventArgs& /*args*/) override {}
};

}  // namespace game
