/*
 * Filters and formats the kit's log lines before handing them to the engine log. Two atomic
 * switches decide what passes: s_logsEnabled gates ordinary lines and warnings, and the verbose
 * switch admits the unimportant ones. Errors skip both tests.
 */
#include "game/services/ZelkCoreLog.h"

#include <chrono>
#include <ctime>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Wall-clock text for log lines only; nothing the game does depends on it.
std::string LocalDateTime() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the caller's own struct, whereas plain localtime shares a static one,
    // which matters because the ad SDK's thread logs here too. The text takes 19 characters plus
    // the terminator, well within the buffer.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

}  // namespace

// Calling this again undoes an earlier DisableLogs.
void ZelkCoreLog::Initialize(ZelkCoreLogLevel level) {
    _logLevel = level;
    EnableLogs();
}

std::string ZelkCoreLog::Format(const std::string& tag, const std::string& message) {
    return eng::Format("{0} - {1}/{2}: {3}", LocalDateTime(), PRODUCTTAG, tag, message);
}

void ZelkCoreLog::Log(const std::string& tag, const std::string& message, bool isImportant) {
    // DisableLogs wins over importance: with it off even an important line is dropped. The test
    // comes before Format, so a dropped line costs no time lookup.
    if (!s_logsEnabled || !(isImportant || _isAnalyticsDebuggingEnabled)) return;
    eng::Log::Write(eng::LogLevel::Info, Format(tag, message));
}

void ZelkCoreLog::LogWarning(const std::string& tag, const std::string& message, bool isImportant) {
    if (!s_logsEnabled || !(isImportant || _isAnalyticsDebuggingEnabled)) return;
    eng::Log::Write(eng::LogLevel::Warning, Format(tag, message));
}

void ZelkCoreLog::LogError(const std::string& tag, const std::string& message, bool /*isImportant*/) {
    eng::Log::Write(eng::LogLevel::Error, Format(tag, message));
}

void ZelkCoreLog::Log3rdParty(const std::string& wrapperName, const std::string& eventName,
                              const std::string& parameters) {
    // Only the verbose switch counts here, so DisableLogs does not silence these traces.
    if (!_isAnalyticsDebuggingEnabled) return;
    eng::Log::Write(eng::LogLevel::Info, Format(wrapperName, eventName + " , " + parameters));
}

// The exception text takes the place the event name has in Log3rdParty; the event name itself is
// not printed.
void ZelkCoreLog::Log3rdPartyException(const std::string& wrapperName, const std::string& /*eventName*/,
                                       const std::string& parameters, const std::string& exceptionMessage) {
    if (!_isAnalyticsDebuggingEnabled) return;
    eng::Log::Write(eng::LogLevel::Warning, Format(wrapperName, exceptionMessage + " , " + parameters));
}

void ZelkCoreLog::ResetStatics() {
    _logLevel = ZelkCoreLogLevel::ERROR;
    s_logsEnabled = true;
    _isAnalyticsDebuggingEnabled = false;
}

}  // namespace game
