/*
 * Starts a LoopbackFileServer on a small folder and queries it through the real Http client. The
 * server is expected to serve the files lying directly in its folder under one URL prefix, and to
 * answer 404 to other paths. A separate path can be set to answer 204 with an empty body, as
 * connectivity checks expect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Http.h"
#include "engine/platform/LoopbackFileServer.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace eng::test {
namespace {

class LoopbackFileServerTest : public PlatformTest {
protected:
    LoopbackFileServerTest() {
        // The secret file lies beside the served folder, not in it, so a request that managed to
        // climb out would find real content and the body check would notice.
        root = tw.dataDir() / "site";
        std::filesystem::create_directories(root / "sub");
        std::ofstream(root / "file.json") << "{\"a\":1}";
        std::ofstream(root / "sub" / "inner.txt") << "inner";
        std::ofstream(tw.dataDir() / "secret.txt") << "secret";
        EXPECT_TRUE(server.Start(root, "/files/"));
    }
    void TearDown() override {
        // The server stops first, then the client, and the base class cleans up last.
        server.Stop();
        Http::Shutdown();
        PlatformTest::TearDown();
    }
    HttpResult Get(const std::string& path) {
        std::optional<HttpResult> result;
        Http::Get(server.Origin() + path, [&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResult{});
    }

    std::filesystem::path root;
    LoopbackFileServer server;
};

TEST_F(LoopbackFileServerTest, ServesThePlainFilesOfItsFolderAndNothingElse) {
    // The query part must not take part in the file lookup.
    HttpResult ok = Get("/files/file.json?v=2");
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.body, "{\"a\":1}");
    // The parent step appears both plainly and percent-encoded (%2e is a dot). The file under sub
    // exists, yet is refused because subfolders are not served.
    for (const char* path : {"/files/../secret.txt", "/files/%2e%2e/secret.txt", "/files/sub/inner.txt",
                             "/files/", "/other/file.json", "/files/missing.json", "/secret.txt"}) {
        SCOPED_TRACE(path);
        HttpResult r = Get(path);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 404);
        EXPECT_EQ(r.body.find("secret"), std::string::npos);
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The port after the colon varies from run to run.
    EXPECT_EQ(Http::Origin(server.Origin()).rfind("http://127.0.0.1:", 0), 0u);
}

TEST_F(LoopbackFileServerTest, AnswersAnEmpty204AtItsConnectivityPathOnly) {
    // The fixture has already started the server, so the path is set before a second Start on the
    // same object, which must succeed and still serve the files.
    server.AnswerNoContentAt("/generate_204");
    ASSERT_TRUE(server.Start(root, "/files/"));
    HttpResult ping = Get("/generate_204");
    EXPECT_TRUE(ping.ok) << ping.error;
    EXPECT_EQ(ping.status, 204);
    EXPECT_TRUE(ping.body.empty());
    // The path has to match exactly; it is not a prefix.
    EXPECT_EQ(Get("/generate_204/x").status, 404);
    EXPECT_EQ(Get("/files/file.json").status, 200);
}

}  // namespace
}  // namespace eng::test
