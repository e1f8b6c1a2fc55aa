#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The device's local wall clock as the spin wheel counts its free spin, to the second, and the saved
/// form of a moment: ISO 8601 local time ("2024-12-18T15:45:12"), the same under every language setting.
struct SpinWheelClock {
    /// A local date and time; the epoch is only a reference point, no zone is applied. Finer than the
    /// saved second, so a countdown taken right after a save reads 23:59:59, not a whole day.
    using LocalTime = std::chrono::sys_time<std::chrono::milliseconds>;

    /// Tests replace the clock; empty reads the device's local time.
    static inline std::function<LocalTime()> now;
    static LocalTime Now();

    /// To the second, dropping the fraction.
    static std::string Format(LocalTime time);
    /// Empty unless the text is exactly a valid "YYYY-MM-DDTHH:MM:SS".
    static std::optional<LocalTime> Parse(std::string_view text);
    /// "HH:MM:SS" of a positive span in whole seconds; the hours without whole days, so 30 hours read
    /// 06:00:00.
    static std::string Countdown(std::chrono::milliseconds remaining);
};

}  // namespace game
