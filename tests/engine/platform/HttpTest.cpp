#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Png.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace eng::test {
namespace {

/// A loopback server for the requests of one test.
class LoopbackServer {
public:
    // Handlers are registered before the listening thread starts, so the route table does not
    // change while requests are served.
    LoopbackServer() {
        _server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        // Holds the request until the destructor sets the flag or 5 seconds pass. The tests that
        // use it allow 0.3 seconds, so the client gives up first.
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            _release.wait_for(lock, std::chrono::seconds(5), [this] { return _released; });
            res.set_content("late", "text/plain");
        });
        _server.Get("/image", [](const httplib::Request&, httplib::Response& res) {
            // One opaque red pixel and one green pixel with alpha 128, so the image test also sees
            // whether partial alpha survives.
            std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128};
            auto png = png::Encode(2, 1, rgba);
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        _server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // Sends 65,536 bytes per call and never marks the body as done, so it ends only when a
            // write fails, as when the client hangs up. A chunked answer states no total length,
            // so the client has to count what it receives.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                static const std::string block(1 << 16, 'x');
                return sink.write(block.data(), block.size());
            });
        });
        // The system picks a free port, so tests running side by side do not collide. Binding
        // happens before the thread starts, so the port is known when the constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // stop() is a no-op until the loop runs, so a quick test could otherwise leave it serving forever.
        for (int i = 0; i < 5000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        {
            // The flag changes under the mutex, so a handler between checking it and going to
            // sleep cannot miss the wake-up. Handlers are released before the server stops, since
            // a waiting one could otherwise hold up the join for as long as 5 seconds.
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _release.notify_all();
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _release;
    // Guarded by _mutex. Set once, by the destructor.
    bool _released = false;
};

class HttpTest : public PlatformTest {
protected:
    // The client shuts down while the server and the world still exist; the base class then closes
    // the preferences.
    void TearDown() override {
        Http::Shutdown();
        PlatformTest::TearDown();
    }
    /// Issues a GET and pumps frames until its result arrives.
    HttpResult Get(const std::string& url, float timeout = 5.f) {
        // If the wait runs out, the expectation fails and the caller gets a default HttpResult, so
        // its own checks still have a value to read.
        std::optional<HttpResult> result;
        Http::Get(
            url, [&](const HttpResult& r) { result = r; }, timeout);
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResult{});
    }
    LoopbackServer server;
};

TEST_F(HttpTest, Http_OkAnswerArrivesOnTheGameThreadAtAFrame) {
    std::optional<HttpResult> result;
    // Frames are stepped on the test's own thread, so an equal id shows that the callback ran from
    // a frame and not on a worker.
    std::thread::id deliveredOn;
    Http::Get(server.Url("/ok"), [&](const HttpResult& r) {
        result = r;
        deliveredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(result) << "never delivered inside the call";
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "hello");
    EXPECT_EQ(result->error, "");
}

TEST_F(HttpTest, Http_ErrorStatusIsAFailureWithStatusAndText) {
    // The server did answer, so status and body are delivered although the result counts as a
    // failure.
    HttpResult r = Get(server.Url("/missing"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error, "HTTP 404");
    EXPECT_EQ(r.body, "no such file");
}

TEST_F(HttpTest, Http_SlowServerTimesOut) {
    // The handler holds its answer far longer than 0.3 seconds. No response arrived, hence status
    // 0.
    HttpResult r = Get(server.Url("/slow"), 0.3f);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    // Leaves out the first letter so that both "Timed out" and "timed out" match.
    EXPECT_NE(r.error.find("imed out"), std::string::npos) << r.error;
}

TEST_F(HttpTest, Http_DownloadStoresTheBodyAndAFailureKeepsTheEarlierFile) {
    std::optional<HttpResult> result;
    Http::Download(server.Url("/ok"), "zelk_cp_campaigns", [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->file, DataFolder::File("zelk_cp_campaigns"));
    EXPECT_EQ(Files::Read("zelk_cp_campaigns"), "hello");

    // Two kinds of failure against the same stored file: a complete answer whose body must not be
    // saved, and no answer within the limit. The first download's "hello" has to survive both.
    for (const auto& path : {"/missing", "/slow"}) {
        SCOPED_TRACE(path);
        result.reset();
        Http::Download(
            server.Url(path), "zelk_cp_campaigns", [&](const HttpResult& r) { result = r; }, 0.3f);
        ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(result->ok);
        EXPECT_EQ(Files::Read("zelk_cp_campaigns"), "hello");
    }
    // No half-written temporaries are left next to it.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(DataFolder::Path()))
        ++files;
    // The stored file itself is the one. A temporary left by any of the three downloads would
    // raise the count.
    EXPECT_EQ(files, 1);
}

TEST_F(HttpTest, Http_AnEndlessBodyStopsAtTheCapInMemoryAndOnDisk) {
    // Tens of megabytes take a while in the sanitizer build.
    std::optional<HttpResult> got;
    Http::Get(
        server.Url("/endless"), [&](const HttpResult& g) { got = g; }, 60.f);
    // The pump gets the same 60 seconds as the request, because its default of 5 could end the
    // wait first.
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }, 60.0));
    const HttpResult& r = *got;
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "body longer than " + std::to_string(Http::kMaxBodyBytes) + " bytes");
    EXPECT_LE(r.body.size(), Http::kMaxBodyBytes);

    std::optional<HttpResult> result;
    Http::Download(
        server.Url("/endless"), "zelk_cp_campaigns", [&](const HttpResult& d) { result = d; }, 60.f);
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }, 60.0));
    EXPECT_FALSE(result->ok);
    // Nothing was stored under this name before, so the aborted download must leave no file at
    // all, not even a truncated one.
    EXPECT_FALSE(std::filesystem::exists(DataFolder::File("zelk_cp_campaigns")));
}

TEST_F(HttpTest, Http_DownloadToARefusedNameFailsWithoutARequest) {
    std::optional<HttpResult> result;
    // The URL is one that other tests fetch successfully, so the file name is the reason for the
    // failure. That failure still arrives through the callback.
    Http::Download(server.Url("/ok"), "../outside", [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(std::filesystem::exists(DataFolder::Path().parent_path() / "outside"));
}

TEST_F(HttpTest, Http_ImageArrivesDecoded) {
    std::optional<HttpImage> image;
    Http::GetImage(server.Url("/image"), [&](const HttpImage& i) { image = i; });
    ASSERT_TRUE(PumpUntil([&] { return image.has_value(); }));
    ASSERT_TRUE(image->ok) << image->error;
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 128}));

    image.reset();
    // The transfer itself succeeds with "hello", so this failure comes from decoding the body.
    Http::GetImage(server.Url("/ok"), [&](const HttpImage& i) { image = i; });
    ASSERT_TRUE(PumpUntil([&] { return image.has_value(); }));
    EXPECT_FALSE(image->ok);
    EXPECT_EQ(image->error, "not an image");
}

TEST_F(HttpTest, Http_OnlyHttpsOrLoopbackHttpIsFetched) {
    // Refused before any connection is attempted, so none of these leaves the machine.
    for (const std::string url : {"http://example.com/campaigns.json", "http://10.0.0.1/x",
                                  "http://128.0.0.1/x", "http://localhost.example.com/x", "ftp://127.0.0.1/x",
                                  "file:///etc/passwd", "gopher://127.0.0.1/", "not a url"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(Http::RefusalReason(url).has_value());
        // RefusalReason only gives the verdict; this checks that a real request obeys it and still
        // delivers a result with an error text.
        HttpResult r = Get(url);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.error.empty());
    }
    for (const std::string url : {"https://storage.example.com/c.json", "http://127.0.0.1:8080/x",
                                  "http://127.8.9.10/", "http://localhost/x", "http://[::1]:99/x"})
        EXPECT_EQ(Http::RefusalReason(url), std::nullopt) << url;
}

}  // namespace
}  // namespace eng::test
