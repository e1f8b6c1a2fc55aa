/*
 * Holds JSON input to limits on size, depth, string length and entries, and expects each refusal
 * to give an error text in place of a value. Text goes through ParseJson with limits small enough
 * to cross by hand, and files go through ReadJsonFile in a temporary folder. Short checks of C
 * string formatting and of integer addition that stops at the ends of int complete the set.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>

#include "engine/core/Format.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Saturating.h"

namespace eng {
namespace {

// Gives `depth` opening brackets and as many closing ones: Nested(2) is "[[]]", valid JSON that
// can break no limit but depth and size.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonLimitsTest, Parse_RefusesWhatNoShippedFileHoldsAndNamesTheLimit) {
    JsonLimits small;
    // The large text case is 1 + 70 + 1 = 72 bytes, so it crosses this limit while staying within
    // the other three.
    small.maxBytes = 64;
    small.maxDepth = 4;
    small.maxString = 8;
    small.maxEntries = 3;
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // part of the error; empty when it parses
    } cases[] = {
        {"within every limit", R"({"a": [1, 2, 3], "b": "12345678"})", ""},
        {"a number too large for a double", "[1e400]", "number overflow"},
        {"broken text", "{\"a\": ", "invalid JSON"},
        {"too deep", Nested(5), "nested deeper than 4 levels"},
        {"deep exactly to the limit", Nested(4), ""},
        {"a long string value", R"(["123456789"])", "a string longer than 8 bytes"},
        {"a long key", R"({"123456789": 1})", "a string longer than 8 bytes"},
        {"a wide list", "[1, 2, 3, 4]", "more than 3 entries"},
        {"a wide object", R"({"a": 1, "b": 2, "c": 3, "d": 4})", "more than 3 entries"},
        {"a large text", "[" + std::string(70, ' ') + "]", "larger than 64 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto json = ParseJson(c.text, error, small);
        if (!c.error[0]) {
            EXPECT_TRUE(json.has_value()) << error;
        } else {
            EXPECT_FALSE(json.has_value());
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(JsonLimitsTest, Parse_AHostileDepthEndsInAnErrorNotACrash) {
    std::string error;
    // No limits are passed, so the default ones apply; the expected text names their depth limit,
    // 64.
    EXPECT_FALSE(ParseJson(Nested(200000), error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
}

TEST(JsonLimitsTest, ReadFile_AFolderOrAMissingFileIsAnErrorNamingIt) {
    auto dir = std::filesystem::temp_directory_path() / "homeday-json-limits";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_FALSE(ReadJsonFile(dir, "the folder", error));
    EXPECT_EQ(error, "the folder: is a folder, not a file");
    EXPECT_FALSE(ReadJsonFile(dir / "missing.json", "missing.json", error));
    EXPECT_EQ(error, "missing.json: cannot open the file");
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // it is read. It holds 102 bytes, over the limit of 50.
    std::ofstream(dir / "big.json") << "[" << std::string(100, ' ') << "]";
    JsonLimits limits;
    limits.maxBytes = 50;
    EXPECT_FALSE(ReadJsonFile(dir / "big.json", "big.json", error, limits));
    EXPECT_EQ(error, "big.json: larger than 50 bytes");
    std::filesystem::remove_all(dir);
}

TEST(FormatTest, Format_WritableCTextPrintsAsText) {
    // strerror hands out char*, which once printed as "object".
    char* reason = std::strerror(ENOENT);
    EXPECT_EQ(Format("cannot open: {}", reason), std::string("cannot open: ") + reason);
    char* none = nullptr;
    EXPECT_EQ(Format("{}", none), "null");
}

TEST(SaturatingTest, AddSaturated_HoldsAtTheEndsOfTheRange) {
    EXPECT_EQ(AddSaturated(2, 3), 5);
    EXPECT_EQ(AddSaturated(INT_MAX - 1, 5), INT_MAX);
    // The exact sum, INT_MIN - 4, does not fit an int, so the result stops at INT_MIN.
    EXPECT_EQ(AddSaturated(INT_MIN + 1, -5), INT_MIN);
    EXPECT_EQ(AddSaturated(INT_MAX, -1), INT_MAX - 1);
}

}  // namespace
}  // namespace eng
