/*
 * Wraps an event's fields with its type and a UTC timestamp, then appends the result as one line,
 * opening and closing the file each time. A mutex makes the appends of this process take turns,
 * and failure is reported by returning false.
 */
#include "engine/sdk/JsonLines.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng::sdk {

namespace {
std::mutex g_mutex;
}

std::string TimestampNow() {
    auto now = std::chrono::system_clock::now();
    // The remainder is the part within the current second: 1700000000007 ms leaves 7, which is
    // printed below as .007.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

bool AppendJsonLine(const std::string& fileName, const std::string& type, const nlohmann::json& fields) {
    auto path = Files::Resolve(fileName);
    if (!path) return false;
    nlohmann::json line = {{"type", type}, {"timestamp", TimestampNow()}, {"fields", fields}};
    // Invalid UTF-8 in a field is replaced rather than throwing away the event.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Taken after the text is built, so threads do not wait for each other's serialising. Lines
    // can therefore land slightly out of timestamp order.
    std::lock_guard lock(g_mutex);
    // One write with O_APPEND: a reader never sees half a line from this process.
    int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Sdk: cannot append to {}: {}", path->string(), std::strerror(errno));
        return false;
    }
    // A short write counts as a failure too, not only a result of -1.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!ok) Log::Error("Sdk: cannot append to {}", path->string());
    return ok;
}

}  // namespace eng::sdk
