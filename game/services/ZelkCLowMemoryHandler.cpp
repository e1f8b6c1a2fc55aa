/*
 * Adapts frame rate, quality and ads to the device's memory. Initialize sorts the device once by
 * its total memory, while OnLowMemory answers system warnings for as long as the component is
 * enabled. Both feed IsLowMemory, which combines the warning flags with a stricter memory limit.
 */
#include "game/services/ZelkCLowMemoryHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/Application.h"
#include "engine/render/QualitySettings.h"
#include "game/framework/UtilityClass.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

// The defaults 2650 and 30 also stand as member initializers in the header; change both places
// together.
void ZelkCLowMemoryHandler::Reflect(eng::FieldTable<ZelkCLowMemoryHandler>& f) {
    f.Add("lowRamThreshold", &ZelkCLowMemoryHandler::lowRamThreshold, 2650.f)
        .Add("lowMemTargetFrameRate", &ZelkCLowMemoryHandler::lowMemTargetFrameRate, 30);
}

void ZelkCLowMemoryHandler::OnEnable() {
    eng::Device::onLowMemory.Attach(this, &ZelkCLowMemoryHandler::OnLowMemory);
}

// Must name the same object and method as the Attach in OnEnable, or the static event keeps its
// handler.
void ZelkCLowMemoryHandler::OnDisable() {
    eng::Device::onLowMemory.Detach(this, &ZelkCLowMemoryHandler::OnLowMemory);
}

void ZelkCLowMemoryHandler::Initialize() {
    _initialized = true;
    const int memory = eng::Device::SystemMemoryMB();
    ZelkCoreLog::Log(TAG, "Initialize" + std::to_string(memory), true);
    if (static_cast<float>(memory) >= lowRamThreshold) {
        StartRoutine(RaiseFrameRate());
    } else if (eng::QualitySettings::GetQualityLevel() > 0) {
        eng::QualitySettings::SetQualityLevel(0);
        ZelkCoreLog::Log(TAG, "SetQualityLevel" + eng::QualitySettings::qualityLevelName(), true);
    }
}

eng::Routine ZelkCLowMemoryHandler::RaiseFrameRate() {
    co_await eng::Seconds(3.f);
    UtilityClass::ChangeFPS(60);
}

// The limit is 85% of lowRamThreshold, about 2252 MB by default. A 2400 MB device thus gets the
// lowest quality from Initialize but is not low on memory here until a warning arrives.
bool ZelkCLowMemoryHandler::IsLowMemory() const {
    return isLowMemoryDevice || recentLowMemory ||
           lowRamThreshold * 0.85f >= static_cast<float>(eng::Device::SystemMemoryMB());
}

void ZelkCLowMemoryHandler::OnLowMemory() {
    recentLowMemory = true;
    isLowMemoryDevice = true;
    eng::Log::Info("Low Memory Called");
    // Only ever lowers the rate: 60 becomes 30, while a rate already at 30 or below stays.
    if (eng::Application::targetFrameRate > lowMemTargetFrameRate)
        eng::Application::targetFrameRate = lowMemTargetFrameRate;
    ZelkCoreSDK::HandleLowMemoryForAds();
    if (eng::QualitySettings::GetQualityLevel() > 0) {
        eng::QualitySettings::SetQualityLevel(0);
        ZelkCoreLog::Log(TAG, "Reduced Quality due to Low Memory", true);
    }
    // The engine keeps no unreferenced assets or garbage to free, so there is nothing further to unload.
    // "Recent" means within 20 s of the latest warning, so a new warning starts the count again.
    if (_reset) StopRoutine(_reset);
    // With warnings at 0 s and 15 s the flag clears at 35 s; without the stop above, the first
    // timer would clear it at 20 s.
    _reset = StartRoutine(ResetRecentLowMemory());
}

eng::Routine ZelkCLowMemoryHandler::ResetRecentLowMemory() {
    co_await eng::Seconds(20.f);
    recentLowMemory = false;
}

void ZelkCLowMemoryHandler::DisableAdsForLowMemory() {
    ZelkCoreSDK::HandleLowMemoryForAds();
}

}  // namespace game
