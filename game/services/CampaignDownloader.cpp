/*
 * Serves a campaign file from the data folder while its stored download time is recent enough, and
 * otherwise downloads and rewrites it. FetchCampaignsFromServer makes that choice; DownloadRoutine
 * then polls the HTTP answer, hands the body to a background write and polls that too. Its
 * outcomes all pass through DownloadFileCallback, which stamps the time on success before telling
 * the caller. The write slot is shared by the whole process, while the time and the refresh rate
 * live in the preferences.
 */
#include "game/services/CampaignDownloader.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>

#include "engine/core/Behaviour.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "game/framework/RemoteValue.h"
#include "game/services/CPEventsHandler.h"
#include "game/services/CrossPromotionServer.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCorePrefs.h"

namespace game {

namespace {

constexpr uint64_t kTopBit = 1ull << 63;
// The low 62 bits hold the ticks. Present-day values, around 6.4e17, lie far below the limit of
// about 4.6e18, so masking loses nothing.
constexpr uint64_t kTickBits = (1ull << 62) - 1;
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int kWriteGraceMs = 20;

/// The one background write of the campaign file; a second is refused while the first runs.
struct WriteTask {
    // Set last by the writing thread. Since it is atomic, whoever reads true may also read the
    // plain `ok` and `error` without a lock.
    std::atomic<bool> done{false};
    bool ok = false;
    std::string error;
    std::shared_future<void> finished;
};
std::mutex s_writeMutex;
std::shared_ptr<WriteTask> s_write;

std::shared_ptr<WriteTask> StartWrite(const std::string& fileName, std::string body) {
    std::lock_guard lock(s_writeMutex);
    // The check and the replacement of the slot happen under one lock, so two callers cannot both
    // start a write. Null means busy, not failed.
    if (s_write && !s_write->done) return nullptr;
    auto task = std::make_shared<WriteTask>();
    s_write = task;
    // The thread holds the task by pointer: a shared hold would be a cycle through the future's state.
    // The task cannot go first, since destroying its future waits for the thread.
    WriteTask* t = task.get();
    task->finished = std::async(std::launch::async, [t, fileName, body = std::move(body)] {
                         // Temporary file and rename: a reader never sees half a campaign, a failure keeps
                         // the old one.
                         t->ok = eng::Files::WriteAtomic(fileName, body);
                         if (!t->ok) t->error = "cannot write " + fileName;
                         t->done = true;
                     }).share();
    return task;
}

}  // namespace

int64_t CampaignDownloader::UtcNowTicks() {
    if (utcNowTicks) return utcNowTicks();
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 give ticks, which are then moved from the 1970 epoch to the year
    // 1.
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

std::string CampaignDownloader::EncodeDownloadTime(int64_t ticks) {
    // With the top bit set the signed text is negative: 5 ticks become "-9223372036854775803", and
    // DecodeDownloadTime masks that back to 5.
    return std::to_string(static_cast<int64_t>(kTopBit | (static_cast<uint64_t>(ticks) & kTickBits)));
}

std::optional<int64_t> CampaignDownloader::DecodeDownloadTime(const std::string& text) {
    std::optional<int64_t> value;
    try {
        size_t used = 0;
        long long n = std::stoll(text, &used);
        // Text with anything after the number is refused. Text that is no number, or one too large
        // for 64 bits, makes stoll throw and also ends as an empty result.
        if (used == text.size()) value = static_cast<int64_t>(static_cast<uint64_t>(n) & kTickBits);
    } catch (const std::exception&) {
    }
    return value;
}

bool CampaignDownloader::IsWriting() {
    std::lock_guard lock(s_writeMutex);
    return s_write && !s_write->done;
}

bool CampaignDownloader::CheckExistingFile() const {
    return eng::Files::Exists(campaigns_filename);
}

bool CampaignDownloader::ValidateExistingFile() {
    auto& prefs = ZelkCorePrefs::Instance();
    // CampaignParser stores this rate, in hours, from the last campaign it read; 24 applies until
    // then.
    const float rate = prefs.GetValue(kRefreshRateKey, 24.f);
    const std::string stored = prefs.GetValue(kDownloadTimeKey, "");
    if (stored.empty()) {
        ZelkCoreLog::LogError(TAG, "ValidateExistingFile, lastDownloadTime is invalid");
        return false;
    }
    auto then = DecodeDownloadTime(stored);
    if (!then) {
        ZelkCoreLog::LogError(TAG, "ValidateExistingFile : exception : not a download time: " + stored);
        return false;
    }
    // Ten million ticks make a second. At a rate of 24 the limit is 86400 seconds: a file 23 hours
    // old (82800) is fresh, one of exactly 24 hours is not.
    const double ageSeconds = static_cast<double>(UtcNowTicks() - *then) / 1e7;
    return ageSeconds < static_cast<double>(rate) * 3600.0;
}

void CampaignDownloader::FetchCampaignsFromServer(const std::string& serverUrl, Callback callback,
                                                  eng::Behaviour* host) {
    if (CheckExistingFile() && ValidateExistingFile()) {
        CPEventsHandler::Log(CPEvents::FetchCampaignsFromFile);
        // On this path the callback runs before the function returns, whereas a download answers
        // from a later frame.
        if (callback) callback(true, campaigns_filename);
        return;
    }
    fileWriteTimeOut = 10.f;
    CPEventsHandler::Log(CPEvents::FetchCampaignsFromServer);
    if (!host) {
        if (callback) callback(false, campaigns_filename);
        return;
    }
    host->StartRoutine(DownloadRoutine(serverUrl, campaigns_filename, fileWriteTimeOut, std::move(callback)));
}

// Static and with parameters taken by value, so the routine keeps working if the downloader object
// is gone before the answer arrives.
eng::Routine CampaignDownloader::DownloadRoutine(std::string url, std::string fileName, float budget,
                                                 Callback callback) {
    struct State {
        bool done = false;
        eng::HttpResult result;
    };
    // Shared with the HTTP callback, so a late answer still has somewhere to write if the routine
    // has been dropped.
    auto state = std::make_shared<State>();
    eng::Http::Get(
        url,
        [state](const eng::HttpResult& r) {
            state->result = r;
            state->done = true;
        },
        eng::Http::kDefaultTimeout, CrossPromotionServer::kMaxCampaignBytes);
    // A plain poll: a predicate object inside the co_await expression is destroyed twice by this compiler.
    while (!state->done)
        co_await eng::NextFrame();
    const eng::HttpResult& r = state->result;
    if (!r.ok) {
        const bool errorStatus = r.status > 0 && (r.status < 200 || r.status >= 300);
        ZelkCoreLog::LogError(TAG, (errorStatus ? "HTTP Error: " : "Error: ") + r.error);
        co_return DownloadFileCallback(false, fileName, callback);
    }
    // The body comes from outside; its size is enough for the log.
    ZelkCoreLog::Log(TAG, "Received: " + std::to_string(r.body.size()) + " bytes");
    auto task = StartWrite(fileName, r.body);
    if (!task) {
        ZelkCoreLog::LogError(TAG, "Task failed or canceled!, an earlier write is still running");
        co_return DownloadFileCallback(false, fileName, callback);
    }
    while (!task->done) {
        // A short grace on the wall clock: a headless run's real time can race far ahead of the disk.
        task->finished.wait_for(std::chrono::milliseconds(kWriteGraceMs));
        if (task->done) break;
        // Each round costs 0.55 but waits 0.5 seconds. From 10 the budget is 0.1 after 18 rounds
        // and -0.45 after 19, so the wait ends after about 9.5 seconds plus the short graces.
        // Giving up does not cancel the write: the slot stays busy until the thread is done.
        if (budget <= 0.f) {
            ZelkCoreLog::LogError(TAG, "Timed Out");
            co_return DownloadFileCallback(false, fileName, callback);
        }
        ZelkCoreLog::Log(TAG, "waiting..." + RemoteValue::ToText(budget));
        budget -= 0.55f;
        co_await eng::RealSeconds(0.5f);
    }
    if (!task->ok) {
        ZelkCoreLog::LogError(TAG, "Task failed or canceled!, " + task->error);
        co_return DownloadFileCallback(false, fileName, callback);
    }
    DownloadFileCallback(true, fileName, callback);
}

void CampaignDownloader::DownloadFileCallback(bool ok, const std::string& fileName,
                                              const Callback& callback) {
    ZelkCoreLog::Log(TAG, std::string("DownloadFileCallback : status : ") + (ok ? "True" : "False"));
    if (ok) {
        // The time is saved before the callback runs, so a caller that asks again from inside it
        // already finds the file fresh. A failure leaves the earlier time in place.
        ZelkCorePrefs::Instance().SetValue(kDownloadTimeKey, EncodeDownloadTime(UtcNowTicks()));
        ZelkCorePrefs::Instance().Save();
    }
    if (callback) callback(ok, fileName);
}

}  // namespace game
