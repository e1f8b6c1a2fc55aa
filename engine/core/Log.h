#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Format.h"

namespace eng {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// The engine's log: stderr, an optional file in the data folder, and capturing sinks for tests.
/// Safe from any thread.
class Log {
public:
    template <class... A>
    static void Debug(std::string_view fmt, const A&... a) {
        if (s_minLevel <= LogLevel::Debug) Write(LogLevel::Debug, Format(fmt, a...));
    }
    template <class... A>
    static void Info(std::string_view fmt, const A&... a) {
        Write(LogLevel::Info, Format(fmt, a...));
    }
    template <class... A>
    static void Warning(std::string_view fmt, const A&... a) {
        Write(LogLevel::Warning, Format(fmt, a...));
    }
    template <class... A>
    static void Error(std::string_view fmt, const A&... a) {
        Write(LogLevel::Error, Format(fmt, a...));
    }
    static void Write(LogLevel level, const std::string& line);

    /// Opens (appends to) the log file; an empty path closes it.
    static void SetFile(const std::string& path);
    static void SetStderr(bool on);
    /// Lines below this level are dropped everywhere.
    static void SetMinimumLevel(LogLevel level) { s_minLevel = level; }
    static LogLevel MinimumLevel() { return s_minLevel; }

    using Sink = std::function<void(LogLevel, const std::string&)>;
    /// Adds a sink; returns its id for RemoveSink. Sinks hear one line at a time, from whichever thread
    /// logs it, so a sink needs no lock of its own against other sinks' calls.
    static int AddSink(Sink sink);
    /// Waits for a call in progress on another thread; the sink is not called again once this returns.
    static void RemoveSink(int id);

private:
    static inline std::atomic<LogLevel> s_minLevel{LogLevel::Info};
};

/// Collects every log line while it lives (tests read it).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    /// True when some line contains `text`.
    bool Saw(std::string_view text) const;
    /// True when some line matches the regular expression `pattern`.
    bool SawMatch(const std::string& pattern) const;
    int Count(std::string_view text) const;
    int ErrorCount() const;
    void Clear();

private:
    int _id;
    mutable std::mutex _mutex;
    std::vector<std::pair<LogLevel, std::string>> _lines;
};

}  // namespace eng
