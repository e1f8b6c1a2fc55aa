#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The outcome of one request.
struct HttpResult {
    std::string url;
    /// True for a 2xx answer that arrived whole (and, for a download, was stored).
    bool ok = false;
    /// The HTTP status, or 0 when no answer arrived.
    int status = 0;
    /// The body (in-memory requests only; kept for error statuses too).
    std::string body;
    /// Empty when ok.
    std::string error;
    /// Where a download was stored.
    std::filesystem::path file;
};

/// A downloaded image decoded to RGBA8, rows top first.
struct HttpImage {
    std::string url;
    bool ok = false;
    int status = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::string error;
};

/// GET requests on one worker thread; every callback runs on the game thread (through MainThreadQueue).
/// Only https is allowed, plus http to loopback addresses.
class Http {
public:
    using Callback = std::function<void(const HttpResult&)>;
    static constexpr float kDefaultTimeout = 30.f;
    /// No answer is kept past this many bytes, in memory or on disk, whatever the caller asked for.
    static constexpr size_t kMaxBodyBytes = 64u << 20;

    /// The body into memory; a body longer than `maxBytes` (when 0, kMaxBodyBytes) fails the request.
    static void Get(const std::string& url, Callback done, float timeoutSeconds = kDefaultTimeout,
                    size_t maxBytes = 0);
    /// The body into `fileName` in the data folder; on any failure (a body past kMaxBodyBytes too) an
    /// earlier file stays as it was.
    static void Download(const std::string& url, const std::string& fileName, Callback done,
                         float timeoutSeconds = kDefaultTimeout);
    /// An image (PNG or JPEG), decoded on the worker. When not 0, a body longer than `maxBytes` fails, and
    /// so does an image wider or taller than `maxSide`, before any pixel is decoded.
    static void GetImage(const std::string& url, std::function<void(const HttpImage&)> done,
                         float timeoutSeconds = kDefaultTimeout, size_t maxBytes = 0, int maxSide = 0);

    /// Why `url` may not be fetched, or nothing when it may.
    static std::optional<std::string> RefusalReason(const std::string& url);
    /// `reference` resolved against `base` as a browser would; "" when either does not parse.
    static std::string ResolveUrl(const std::string& base, const std::string& reference);
    /// "scheme://host:port" of `url`, lower case, the port always given; "" when it does not parse.
    static std::string Origin(const std::string& url);
    /// localhost, 127.0.0.0/8 or ::1 (brackets allowed).
    static bool IsLoopbackHost(std::string_view host);
    /// Stops the worker, abandoning queued and running requests; the next request starts it again.
    static void Shutdown();
};

}  // namespace eng
