#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/framework/UserPrefs.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCLowMemoryHandler.h"
#include "game/services/ZelkCoreWrapper.h"
#include "game/services/ZelkCoreWrapperTypes.h"
#include "tests/game/services/FakeAdsProvider.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {

/// The kit's provider, whose rewarded answers the test gives by hand when `scripted` is on.
class KitProvider : public FakeAdsProvider {
public:
    bool scripted = false;
    ResponseCallback<bool> reward;
    ResponseCallback<bool> shown;

    void ShowRewardedAd(ResponseCallback<bool> r, ResponseCallback<bool> closed,
                        const std::string& placement) override {
        if (!scripted) return FakeAdsProvider::ShowRewardedAd(std::move(r), std::move(closed), placement);
        calls.push_back("R:" + placement);
        reward = std::move(r);
        shown = std::move(closed);
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

/// Counts what the hub hears from the facade.
class HubProbe : public eng::Behaviour {
public:
    int adShown = 0;
    void OnAdShown() { ++adShown; }

protected:
    void OnEnable() override { EventManager::AdEvents::OnAdShown.Attach(this, &HubProbe::OnAdShown); }
    void OnDisable() override { EventManager::AdEvents::OnAdShown.Detach(this, &HubProbe::OnAdShown); }
};

/// A world with the kit's ads manager over a scripted provider, and the facade from its template.
class FacadeFixture : public ServicesTest {
protected:
    FacadeFixture() {
        RegisterZelkCoreWrapperTypes();
        ZelkCoreWrapper::ResetStatics();
        UserPrefs::canShowFallBackiAd = false;
        // A device with plenty of memory, so only the tests that warn see low memory.
        eng::Device::SetSimulatedMemoryMB(4096);
        ZelkCoreLog::SetAnalyticsDebugging(true);
        ZelkAdsManager::RegisterProvider(SupportedMediations::LevelPlay, [this]() -> AdsProvider* {
            if (!kit) kit = tw.world().CreateObject("Kit")->AddComponent<KitProvider>();
            kit->mediation = SupportedMediations::LevelPlay;
            return kit;
        });
    }
    ~FacadeFixture() override {
        ZelkAdsManager::UnregisterProvider(SupportedMediations::LevelPlay);
        eng::sdk::AdOverlay::Reset();
        eng::Time::SetTimeScale(1.f);
        eng::Device::Reset();
        ZelkCoreWrapper::ResetStatics();
        UserPrefs::canShowFallBackiAd = false;
    }

    /// The kit past init-complete, its provider started with a banner loaded.
    void StartKit() {
        auto& settings = *ZelkCoreSDK::coreSettings();
        settings.primaryAdSource = SupportedMediations::LevelPlay;
        settings.backfillAdsSource = SupportedMediations::None;
        ZelkAdsManager::Instance().Initialize(true, true);
        tw.StepSeconds(2.2f);
        ASSERT_NE(kit, nullptr);
        kit->loaded = {ZelkAdType::Banner};
        ZelkCoreSDK::isInitialized = true;
    }
    /// The facade from its template, past its banner set-up, with the kit's calls forgotten.
    ZelkCoreWrapper& MakeFacade() {
        eng::SceneObject* made = eng::Resources::Instantiate("Services/ZelkCoreWrapper");
        EXPECT_NE(made, nullptr);
        facade = made ? made->GetComponent<ZelkCoreWrapper>() : nullptr;
        EXPECT_NE(facade, nullptr);
        probe = tw.world().CreateObject("Probe")->AddComponent<HubProbe>();
        tw.StepSeconds(1.1f);
        if (kit) kit->calls.clear();
        return *facade;
    }
    /// The ad SDK ready and the facade's fallback interstitial loaded (45 s, then 1 s, then the load).
    void LoadFallBack() {
        ZelkAdsManager::GoogleMobileAdsInitialized.Raise(true);
        tw.StepSeconds(46.1f);
        ASSERT_TRUE(PumpUntil([&] { return facade->isFallBackiAdLoaded(); }));
    }
    /// Lets the SDK thread answer everything sent so far and the main thread take the answers.
    void Settle() {
        eng::sdk::AdsSdk::WaitIdle();
        tw.Step(2);
    }

    bool SpinnerShown() const { return facade->adSpinner && facade->adSpinner->activeSelf(); }
    std::string ToastText() const {
        Toast* toast = Toast::current();
        if (!toast || !toast->_canvasGroupToast || toast->_canvasGroupToast->alpha < 1.f) return "";
        return toast->toast_Text ? toast->toast_Text->text() : "";
    }
    int Count(const std::vector<std::string>& events, const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    KitProvider* kit = nullptr;
    ZelkCoreWrapper* facade = nullptr;
    HubProbe* probe = nullptr;
};

}  // namespace game::test
