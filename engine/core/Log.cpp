/*
 * Sends each log line at or above the minimum level to stderr, an optional file and the registered
 * sinks, and offers LogCapture, a sink that records lines for later queries. One mutex guards the
 * shared state and output; a second, recursive one is held while sinks run. Where both are needed,
 * the sink lock is taken first, and the state mutex is released before a sink is called, so a sink
 * may log again.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>

namespace eng {

namespace {
struct LogState {
    std::mutex mutex;
    // Held while sinks run. Recursive, so a sink may log, add or remove sinks itself.
    std::recursive_mutex sinkCalls;
    std::ofstream file;
    bool toStderr = true;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};
// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    if (level < s_minLevel) return;
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
        if (s.file.is_open()) {
            s.file << '[' << LevelName(level) << "] " << line << '\n';
            // Flushed per line, so earlier lines are not left in the stream's buffer if the
            // program dies.
            s.file.flush();
        }
    }
    std::lock_guard calls(s.sinkCalls);
    // A copy, because a sink may add or remove sinks during the walk; one added now first sees the
    // next line.
    std::vector<std::pair<int, Sink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        sinks.assign(s.sinks.begin(), s.sinks.end());
    }
    for (auto& [id, sink] : sinks) {
        {
            // An earlier sink of this line may have removed it.
            std::lock_guard lock(s.mutex);
            if (!s.sinks.contains(id)) continue;
        }
        sink(level, line);
    }
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    // Opens for appending, so existing content stays; an empty path just ends file logging.
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids increase and the map is ordered by id, so sinks run in the order they were added.
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    // Waits for sinks running on another thread, so once this returns the caller may destroy what
    // the sink captured.
    std::lock_guard calls(s.sinkCalls);
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // removes the sink.
    _id = Log::AddSink([this](LogLevel level, const std::string& line) {
        std::lock_guard lock(_mutex);
        _lines.emplace_back(level, line);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_id);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& [l, s] : _lines)
        out.push_back(s);
    return out;
}

bool LogCapture::Saw(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::SawMatch(const std::string& pattern) const {
    // Built before locking; a malformed pattern throws std::regex_error. The pattern may match any
    // part of a line.
    std::regex re(pattern);
    std::lock_guard lock(_mutex);
    for (auto& [l, s] : _lines)
        if (std::regex_search(s, re)) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one. An empty text matches
// every line.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& [l, s] : _lines)
        if (s.find(text) != std::string::npos) n++;
    return n;
}

int LogCapture::ErrorCount() const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& [l, s] : _lines)
        if (l == LogLevel::Error) n++;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace eng
