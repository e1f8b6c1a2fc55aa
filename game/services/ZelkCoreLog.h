#pragma once

#include <atomic>
#include <string>

#include "game/services/ZelkEnums.h"

namespace game {

/// The kit's logger: every line reads "{date time} - ZelkCore/{tag}: {message}". On a shipped run only
/// important lines and errors print; the verbose switch lets the rest through.
class ZelkCoreLog {
public:
    static constexpr const char* PRODUCTTAG = "ZelkCore";
    static constexpr const char* TAG = "ZelkCoreLog";

    /// Stores the level and switches the kit's console lines on.
    static void Initialize(ZelkCoreLogLevel level);
    static void EnableLogs() { s_logsEnabled = true; }
    static void DisableLogs() { s_logsEnabled = false; }
    static bool IsLogsEnabled() { return s_logsEnabled; }
    static void SetAnalyticsDebugging(bool on) { _isAnalyticsDebuggingEnabled = on; }
    static ZelkCoreLogLevel logLevel() { return _logLevel; }

    /// The line as it is printed, with the local date and time.
    static std::string Format(const std::string& tag, const std::string& message);
    static void Log(const std::string& tag, const std::string& message, bool isImportant = false);
    static void LogWarning(const std::string& tag, const std::string& message, bool isImportant = false);
    /// Always printed.
    static void LogError(const std::string& tag, const std::string& message, bool isImportant = false);
    /// Traces of the outside services; verbose runs only.
    static void Log3rdParty(const std::string& wrapperName, const std::string& eventName,
                            const std::string& parameters);
    static void Log3rdPartyException(const std::string& wrapperName, const std::string& eventName,
                                     const std::string& parameters, const std::string& exceptionMessage);

    /// The verbose switch; read by the analytics services' traces too. Atomic, like the logs switch: the
    /// ad SDK's thread logs through here.
    static inline std::atomic<bool> _isAnalyticsDebuggingEnabled = false;

    /// Tests: both switches and the level back to their start values.
    static void ResetStatics();

private:
    // The level only filters inside the authoring editor, which this build never runs in; it is kept
    // for the callers that set it.
    static inline ZelkCoreLogLevel _logLevel = ZelkCoreLogLevel::ERROR;
    static inline std::atomic<bool> s_logsEnabled = true;
};

}  // namespace game
