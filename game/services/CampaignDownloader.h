#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/time/Routine.h"

namespace eng {
class Behaviour;
}

namespace game {

/// Fetches the campaign file, keeps it in the data folder and reuses it while it is fresh.
class CampaignDownloader {
public:
    static constexpr const char* TAG = "CampaignDownloader";
    static constexpr const char* kFileName = "zelk_cp_campaigns";
    static constexpr const char* kRefreshRateKey = "cp_ref_rate";
    static constexpr const char* kDownloadTimeKey = "cp_campaign_downloadtime";
    using Callback = std::function<void(bool, std::string)>;

    /// The cached file's name in the data folder.
    std::string campaigns_filename = kFileName;
    float fileWriteTimeOut = 10.f;

    /// Answers with the cached file when it is fresh, otherwise downloads it on `host`'s routines.
    void FetchCampaignsFromServer(const std::string& serverUrl, Callback callback, eng::Behaviour* host);
    bool CheckExistingFile() const;
    /// Whether the cached file's download time is within the refresh rate of now.
    static bool ValidateExistingFile();

    /// Now as UTC ticks (100 ns since 0001-01-01); tests replace it.
    static inline std::function<int64_t()> utcNowTicks;
    static int64_t UtcNowTicks();
    /// The stored form of a moment: the ticks with the top bit set, as decimal text.
    static std::string EncodeDownloadTime(int64_t ticks);
    /// The ticks of a stored moment; nothing when the text is not one.
    static std::optional<int64_t> DecodeDownloadTime(const std::string& text);
    /// True while a background write of the file is still running.
    static bool IsWriting();

private:
    static eng::Routine DownloadRoutine(std::string url, std::string fileName, float budget,
                                        Callback callback);
    static void DownloadFileCallback(bool ok, const std::string& fileName, const Callback& callback);
};

}  // namespace game
