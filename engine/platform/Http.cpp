/*
 * Runs requests one after another on a lazily started thread and hands the outcomes back to the
 * game thread. A public call wraps its callback in a finish function and queues it; the worker
 * checks the URL, transfers with curl into memory or a temporary file, and calls finish, which
 * posts the callback to MainThreadQueue. The queue is guarded by a mutex, and an atomic stop flag
 * ends both waiting and running transfers. Failures travel in the result's error text rather than
 * as exceptions.
 */
#include "engine/platform/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/time/MainThreadQueue.h"

namespace eng {

namespace {

struct Request {
    std::string url;
    std::optional<std::filesystem::path> file;
    float timeout = Http::kDefaultTimeout;
    size_t maxBytes = 0;
    // Runs on the worker thread, so it must not touch game state directly; it posts to the game
    // thread instead.
    std::function<void(HttpResult)> finish;
};

/// Owns the worker thread and its queue.
class Worker {
public:
    ~Worker() { Stop(); }

    // Starts the thread when none is running, which covers both the first request and one made
    // after Stop. The flag is cleared before the thread starts, or Run would return at once.
    void Push(Request r) {
        std::lock_guard lock(_mutex);
        if (!_thread.joinable()) {
            _stop = false;
            _thread = std::thread([this] { Run(); });
        }
        _queue.push_back(std::move(r));
        _wake.notify_one();
    }

    // Requests dropped here get no callback. A running transfer notices the flag in Progress and
    // aborts, so the join doesn't have to wait for its full timeout.
    void Stop() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
            _queue.clear();
            _wake.notify_all();
        }
        // Joined after the lock is released, because Run needs the mutex to wake up and see the
        // flag.
        if (_thread.joinable()) _thread.join();
    }

    bool stopping() const { return _stop; }

private:
    void Run() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        for (;;) {
            Request r;
            {
                std::unique_lock lock(_mutex);
                // The predicate is tested before sleeping, so a request queued before the thread
                // got here isn't missed.
                _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
                if (_stop) return;
                r = std::move(_queue.front());
                _queue.pop_front();
            }
            // Runs without the lock, so the game thread can queue more requests during a long
            // transfer.
            HttpResult result = Perform(r);
            // A result that was cut short by Stop is discarded instead of being reported as a
            // failure.
            if (!_stop) r.finish(std::move(result));
        }
    }

    HttpResult Perform(const Request& r);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Request> _queue;
    std::thread _thread;
    std::atomic<bool> _stop{false};
};

Worker& TheWorker() {
    static Worker w;
    return w;
}

// Where one transfer's bytes go: to the file when it is set, otherwise to the body string.
struct BodySink {
    std::string* body = nullptr;
    FILE* file = nullptr;
    size_t maxBytes = 0;
    size_t received = 0;
    bool tooLong = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    // The total is checked before anything is stored. With a limit of 100 and 90 bytes received, a
    // chunk of 10 still fits, while a chunk of 20 stores nothing and fails the request.
    if (sink->received + n > sink->maxBytes) {
        // Returning short makes curl abort the transfer instead of keeping the rest.
        sink->tooLong = true;
        return 0;
    }
    sink->received += n;
    if (sink->file) return std::fwrite(data, 1, n, sink->file);
    sink->body->append(data, n);
    return n;
}

// curl calls this regularly during a transfer, and a nonzero return aborts it. This is how Stop
// reaches a request that is already running.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Worker*>(user)->stopping() ? 1 : 0;
}

HttpResult Worker::Perform(const Request& r) {
    HttpResult result;
    result.url = r.url;
    // Checked here, on the worker, so every request passes the same test before a connection is
    // made, and a refusal reaches the caller like any other failure.
    if (auto why = Http::RefusalReason(r.url)) {
        result.error = *why;
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start a request";
        return result;
    }
    FILE* out = nullptr;
    std::filesystem::path temp;
    if (r.file) {
        temp = Files::TempPathFor(*r.file);
        // The "x" mode fails if the file already exists, which keeps two writers from sharing one
        // temporary file.
        out = std::fopen(temp.c_str(), "wbx");
        if (!out) {
            curl_easy_cleanup(curl);
            result.error = "cannot create " + temp.string();
            return result;
        }
    }
    char errorText[CURL_ERROR_SIZE] = {};
    // curl takes 0 as no timeout at all, so zero and negative values become 1 ms. A timeout of 2.5
    // seconds becomes 2500, and it limits both the connection phase and the whole transfer.
    auto ms = static_cast<long>(std::max(r.timeout, 0.001f) * 1000.f);
    curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead an allowed URL to plain http on another host, so redirects must stay on https.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
    // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // A caller can lower the limit but not raise it past kMaxBodyBytes; 0 selects that maximum.
    BodySink sink{&result.body, out,
                  r.maxBytes ? std::min(r.maxBytes, Http::kMaxBodyBytes) : Http::kMaxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    result.status = static_cast<int>(status);
    // The order matters: an oversized body also makes curl report a write error, and testing the
    // flag first gives the message that names the limit. A status outside 200 to 299 counts as a
    // failure even though the transfer itself succeeded.
    if (sink.tooLong)
        result.error = "body longer than " + std::to_string(sink.maxBytes) + " bytes";
    else if (code != CURLE_OK)
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    else if (status < 200 || status >= 300)
        result.error = "HTTP " + std::to_string(status);
    result.ok = result.error.empty();
    if (out) {
        // Buffered bytes may meet a full disk only now, so a failed flush turns a finished
        // download into an error before the target is touched.
        bool flushed = std::fflush(out) == 0;
        std::fclose(out);
        if (result.ok && !flushed) {
            result.ok = false;
            result.error = "cannot write " + temp.string();
        }
        // The target is replaced only after complete success. In all other cases, an error status
        // included, the temporary file is removed and the earlier target remains.
        if (result.ok && Files::CommitTemp(temp, *r.file)) {
            result.file = *r.file;
        } else {
            if (result.ok) result.error = "cannot store " + r.file->string();
            result.ok = false;
            std::error_code ec;
            std::filesystem::remove(temp, ec);
        }
    }
    return result;
}

void Enqueue(const std::string& url, std::optional<std::filesystem::path> file, float timeout,
             std::function<void(HttpResult)> finish, size_t maxBytes = 0) {
    TheWorker().Push({url, std::move(file), timeout, maxBytes, std::move(finish)});
}

// curl allocates the text, so it is copied and then freed with curl_free. A missing part gives an
// empty string.
std::string UrlPart(CURLU* u, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(u, part, &text, flags) != CURLUE_OK) return "";
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace

bool Http::IsLoopbackHost(std::string_view host) {
    std::string h(host);
    // A URL writes an IPv6 host in brackets, but inet_pton accepts only the bare address, so
    // "[::1]" becomes "::1".
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
    if (h == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, h.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Uses curl's own parser, so the check reads the host the same way as the transfer that follows.
std::optional<std::string> Http::RefusalReason(const std::string& url) {
    CURLU* u = curl_url();
    char* scheme = nullptr;
    char* host = nullptr;
    std::optional<std::string> why;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        why = "not a valid URL: " + url;
    } else if (std::string_view(scheme) == "https") {
    } else if (std::string_view(scheme) == "http") {
        if (!IsLoopbackHost(host)) why = "refused: plain http is allowed to loopback only: " + url;
    } else {
        why = "refused: only https URLs are allowed: " + url;
    }
    // Both pointers start as null, so freeing them also works when parsing stopped early.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return why;
}

// Setting a second URL on the same handle makes curl resolve it against the first: with a base
// path of /x/y.json, "img.png" gives /x/img.png, while an absolute reference replaces the base.
std::string Http::ResolveUrl(const std::string& base, const std::string& reference) {
    CURLU* u = curl_url();
    std::string out;
    if (curl_url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_URL, reference.c_str(), 0) == CURLUE_OK)
        out = UrlPart(u, CURLUPART_URL);
    curl_url_cleanup(u);
    return out;
}

std::string Http::Origin(const std::string& url) {
    CURLU* u = curl_url();
    std::string out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        // The flag fills in the scheme's default port, so an https URL without a port and one with
        // port 443 yield the same origin and can be compared as strings.
        std::string scheme = UrlPart(u, CURLUPART_SCHEME), host = UrlPart(u, CURLUPART_HOST),
                    port = UrlPart(u, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if (!scheme.empty() && !host.empty()) out = scheme + "://" + host + ":" + port;
    }
    curl_url_cleanup(u);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void Http::Get(const std::string& url, Callback done, float timeoutSeconds, size_t maxBytes) {
    Enqueue(
        url, std::nullopt, timeoutSeconds,
        [done = std::move(done)](HttpResult r) {
            if (!r.ok) Log::Warning("Http: GET {} failed: {}", r.url, r.error);
            MainThreadQueue::Post([done, r = std::move(r)] { done(r); });
        },
        maxBytes);
}

void Http::Download(const std::string& url, const std::string& fileName, Callback done,
                    float timeoutSeconds) {
    auto path = Files::Resolve(fileName);
    if (!path) {
        HttpResult r;
        r.url = url;
        r.error = "refused file name: " + fileName;
        // Posted rather than called directly, so the callback never runs inside Download, just as
        // with a request that was queued.
        MainThreadQueue::Post([done = std::move(done), r = std::move(r)] { done(r); });
        return;
    }
    Enqueue(url, *path, timeoutSeconds, [done = std::move(done)](HttpResult r) {
        if (!r.ok) Log::Warning("Http: download {} failed: {}", r.url, r.error);
        MainThreadQueue::Post([done, r = std::move(r)] { done(r); });
    });
}

void Http::GetImage(const std::string& url, std::function<void(const HttpImage&)> done, float timeoutSeconds,
                    size_t maxBytes, int maxSide) {
    // Runs as the request's finish function, which keeps decoding off the game thread; only the
    // completed image is posted there.
    auto decode = [done = std::move(done), maxSide](HttpResult r) {
        HttpImage image;
        image.url = r.url;
        image.status = r.status;
        image.error = r.error;
        if (r.ok) {
            std::vector<uint8_t> bytes(r.body.begin(), r.body.end());
            int w = 0, h = 0;
            // The header is read first so a hostile size never gets its pixels allocated.
            if (!png::ReadSize(bytes, w, h))
                image.error = "not an image";
            else if (maxSide > 0 && (w > maxSide || h > maxSide))
                image.error = "image " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                              std::to_string(maxSide) + " pixels a side";
            else if (!png::Decode(bytes, image.width, image.height, image.rgba))
                image.error = "not an image";
            image.ok = image.error.empty();
        }
        if (!image.ok) Log::Warning("Http: image {} failed: {}", image.url, image.error);
        MainThreadQueue::Post([done, image = std::move(image)] { done(image); });
    };
    Enqueue(url, std::nullopt, timeoutSeconds, std::move(decode), maxBytes);
}

// Waits until the thread has ended. Callbacks already posted to MainThreadQueue are not withdrawn.
void Http::Shutdown() {
    TheWorker().Stop();
}

}  // namespace eng
