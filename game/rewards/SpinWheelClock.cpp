/*
 * Reads the device's local time to the millisecond, turns moments into fixed-width text and back,
 * and writes a remaining span as a countdown. Format and Parse are a pair: Parse accepts what
 * Format writes for four-digit years, and the fraction of a second is lost on the way.
 */
#include "game/rewards/SpinWheelClock.h"

#include <cstdio>

#include "game/progression/UI_DailyRewards.h"

namespace game {

namespace {
// Ticks (100 ns since 0001-01-01) at 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kTicksPerMillisecond = 10000LL;

// Reads `count` decimal digits starting at `at`, empty on a non-digit. The caller must already
// have checked that the range lies inside the text.
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
}  // namespace

// The calendar's local clock is the game's one reading of the device's local time.
SpinWheelClock::LocalTime SpinWheelClock::Now() {
    if (now) return now();
    // The epoch offset comes off before the division, so 10,000 ticks past 1970 give 1 ms.
    const int64_t ticks = UI_DailyRewards::LocalNowTicks();
    return LocalTime{std::chrono::milliseconds{(ticks - kUnixEpochTicks) / kTicksPerMillisecond}};
}

std::string SpinWheelClock::Format(LocalTime time) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the time of day non-negative for moments before 1970
    // as well.
    const sys_days day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<seconds>(time - day)};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                  static_cast<long>(hms.seconds().count()));
    return text;
}

std::optional<SpinWheelClock::LocalTime> SpinWheelClock::Parse(std::string_view text) {
    using namespace std::chrono;
    // The length is tested first, which keeps the indexing here and in Digits inside the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Rejects dates the calendar lacks, such as 2023-02-29.
    if (!ymd.ok()) return std::nullopt;
    return LocalTime{sys_days{ymd} + hours{*h} + minutes{*mi} + seconds{*s}};
}

std::string SpinWheelClock::Countdown(std::chrono::milliseconds remaining) {
    // A span of 86,399.4 seconds is floored to 86,399 and reads 23:59:59.
    const long long total = std::chrono::floor<std::chrono::seconds>(remaining).count();
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60,
                  total % 60);
    return text;
}

}  // namespace game
