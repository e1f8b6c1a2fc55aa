// A cached campaign file as the downloader stores it, read for the app's store; every game kept must be
// one the panels can show.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/services/CampaignParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetStderr(false);
    // The parser stores the file's refresh rate; a store of the fuzzer's own keeps that off any real one.
    const auto dir =
        std::filesystem::temp_directory_path() / ("homeday-fuzz-campaign-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    eng::Preferences::Open(dir / eng::Preferences::kFileName);
    static const std::filesystem::path s_dir = dir;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(s_dir, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto campaign = game::CampaignParser::ExtractCampaignData(text, game::PublishingStores::GooglePlayStore,
                                                              "http://127.0.0.1/");
    if (!campaign) return 0;
    for (const auto& ad : campaign->cp_game_ads)
        if (!ad || !ad->IsReadyToUse(false)) __builtin_trap();
    (void)campaign->GetBackfillCP(true);
    (void)campaign->ToString();
    return 0;
}
