/*
 * Stops the SDK services one after another, resetting the ad overlay only once the ads service has
 * been shut down.
 */
#include "engine/sdk/Sdk.h"

#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/sdk/AppAnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/ConsentSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"

namespace eng::sdk {

void ShutdownSdks() {
    AdsSdk::Shutdown();
    AdOverlay::Reset();
    ConsentSdk::Shutdown();
    GameAnalyticsSdk::Shutdown();
    AppAnalyticsSdk::Shutdown();
    AttributionSdk::Shutdown();
}

}  // namespace eng::sdk
