/*
 * Makes the kit's types known to the engine's type registry by name and connects a few function
 * hooks to the managers behind them. RegisterServicesTypes installs the remote-config hook, then,
 * on its first call only, registers the engine's core types, the enumeration names, the records
 * and components, and the groups that have their own registration functions. The low-memory hooks
 * come near the end. Hooks look their manager up when called, so installing them does not touch a
 * manager.
 */
#include "game/services/ServicesTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/LowMemoryState.h"
#include "game/framework/SoundManager.h"
#include "game/services/AdmobMediationProviderTypes.h"
#include "game/services/CoreSceneLoader.h"
#include "game/services/CrossPromotionTypes.h"
#include "game/services/FirebaseAnalyticsProvider.h"
#include "game/services/GameAnalyticsProvider.h"
#include "game/services/MemoryManager.h"
#include "game/services/PluginsInitializer.h"
#include "game/services/PrivacyConsentManager.h"
#include "game/services/SafeArea.h"
#include "game/services/SingularProvider.h"
#include "game/services/SolarEngineProvider.h"
#include "game/services/ZelkAdsManager.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCLowMemoryHandler.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreSettings.h"
#include "game/services/ZelkCoreSettingsChecker.h"
#include "game/services/ZelkCoreWrapperTypes.h"
#include "game/services/ZelkCrosspromotionsManager.h"
#include "game/services/ZelkEnums.h"

namespace game {

void RegisterServicesTypes() {
    // Sits above the `done` check, so each call installs this hook again, unlike all that follows.
    // Without a manager the answer is false: not ready.
    KitRemoteConfig::isReady = [] {
        ZelkAnalyticsManager* manager = ZelkAnalyticsManager::TryInstance();
        return manager && manager->IsRemoteConfigsReady();
    };
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call that came back here during registration would return
    // at once.
    done = true;
    eng::RegisterCoreTypes();
    RegisterPublishingStoresNames();
    RegisterStudiosNames();
    RegisterOrientaitonsNames();
    RegisterSupportedMediationsNames();
    RegisterZelkAdTypeNames();
    RegisterZelkAdActionNames();
    RegisterZelkAdPositionNames();
    RegisterZelkNativeMediaAspectRatioNames();
    RegisterZelkNativeTemplateStyleNames();
    RegisterEIdFillingStatusNames();
    RegisterZelkCoreLogLevelNames();
    RegisterZelkProgressionStatusNames();
    RegisterZelkResourceFlowTypeNames();
    RegisterZelkErrorSeverityNames();

    auto& r = eng::TypeRegistry::Instance();
    r.Register<GameAnalyticsKeys>("GameAnalyticsKeys");
    r.Register<AdPlacementIds>("AdPlacementIds");
    // Registered ahead of the two provider records that name it as their base; a new provider
    // record belongs below it as well.
    r.Register<AdProviderSettings>("AdProviderSettings");
    r.Register<AdmobProviderSettings, AdProviderSettings>("AdmobProviderSettings");
    r.Register<ApplovinProviderSettings, AdProviderSettings>("ApplovinProviderSettings");
    r.Register<ZelkCoreSettings, eng::Component>("ZelkCoreSettings");
    r.Register<ZelkCoreSettingsChecker, eng::Component>("ZelkCoreSettingsChecker");
    r.Register<SafeArea, eng::Behaviour>("SafeArea");
    r.Register<ZelkCoreSDK, eng::Behaviour>("ZelkCoreSDK");
    r.Register<CoreSceneLoader, eng::Behaviour>("CoreSceneLoader");
    r.Register<ZelkAnalyticsManager, eng::Behaviour>("ZelkAnalyticsManager");
    r.Register<GameAnalyticsProvider, eng::Behaviour>("GameAnalyticsProvider");
    r.Register<FirebaseAnalyticsProvider, eng::Behaviour>("FirebaseAnalyticsProvider");
    // The class derives from the AbstractManager template, yet the base named to the registry is
    // eng::Behaviour. SingularProvider follows the same pattern, and its IAcquisitionProvider side
    // is not named either.
    r.Register<PluginsInitializer, eng::Behaviour>("PluginsInitializer");
    r.Register<PrivacyConsentManager, eng::Behaviour>("PrivacyConsentManager");
    r.Register<ZelkAdsManager, eng::Behaviour>("ZelkAdsManager");
    r.Register<ZelkCLowMemoryHandler, eng::Behaviour>("ZelkCLowMemoryHandler");
    r.Register<SolarEngineProvider, eng::Behaviour>("SolarEngineProvider");
    r.Register<SingularProvider, eng::Behaviour>("SingularProvider");
    r.Register<ZelkCrosspromotionsManager, eng::Behaviour>("ZelkCrosspromotionsManager");
    RegisterZelkCoreWrapperTypes();
    RegisterCrossPromotionTypes();
    RegisterAdmobMediationProvider();
    // With no handler present the answer is false, so memory counts as sufficient. Assigned before
    // the sound manager's hook, which takes its value from this one.
    LowMemoryState::isLowMemory = [] {
        const ZelkCLowMemoryHandler* handler = ZelkCLowMemoryHandler::TryInstance();
        return handler && handler->IsLowMemory();
    };
    // Sound one-shots are the first thing the game leaves out when the device runs short of memory.
    SoundManager::isLowMemory = LowMemoryState::isLowMemory;
    // Goes through Instance() and not TryInstance(), as it needs a handler to act on, where the
    // query above can do with none.
    LowMemoryState::simulate = [] { ZelkCLowMemoryHandler::Instance().Test2(); };
    eng::TypeRegistry::Instance().Register<MemoryManager, eng::Behaviour>("MemoryManager");
}

}  // namespace game
