#include "game/services/AdmobMediationProviderTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/services/AdmobMediationProvider.h"
#include "game/services/ZelkAdsManager.h"

namespace game {

void RegisterAdmobMediationProvider() {
    static bool typesDone = false;
    if (!typesDone) {
        typesDone = true;
        eng::RegisterCoreTypes();
        // The provider base has no type entry of its own; the provider hangs under Behaviour.
        eng::TypeRegistry::Instance().Register<AdmobMediationProvider, eng::Behaviour>(
            "AdmobMediationProvider");
    }
    // Set again on every call: the factory table can be cleared between runs of the manager.
    ZelkAdsManager::RegisterProvider(SupportedMediations::GoogleMobileAds,
                                     [] { return &AdmobMediationProvider::Instance(); });
}

}  // namespace game
