#pragma once

#include <map>
#include <string>
#include <variant>

namespace eng::sdk {

/// The purposes the user consents to one by one.
enum class ConsentType : int { AnalyticsStorage = 0, AdStorage = 1, AdUserData = 2, AdPersonalization = 3 };
enum class ConsentState : int { Granted = 0, Denied = 1 };

using EventParameter = std::variant<long long, double, std::string>;

/// The app analytics service: named events in app_analytics.jsonl, consent per purpose, and the
/// crash-reporting switch. Game thread only.
class AppAnalyticsSdk {
public:
    static constexpr const char* kEventsFile = "app_analytics.jsonl";

    static void Initialize();
    static bool initialized();
    /// Purposes not named keep their state; every purpose starts granted.
    static void SetConsent(const std::map<ConsentType, ConsentState>& consent);
    static ConsentState consent(ConsentType type);
    /// Recorded only while analytics storage is granted; each line carries the consent in force.
    static void LogEvent(const std::string& name,
                         const std::map<std::string, EventParameter>& parameters = {});
    static void SetCrashReportingEnabled(bool on);
    static bool crashReportingEnabled();

    /// Forgets the state (tests, quit).
    static void Shutdown();
};

}  // namespace eng::sdk
