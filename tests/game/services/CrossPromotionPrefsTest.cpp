/*
 * Checks the key-value store that holds the click flags: typed values go into a static in-memory
 * table, Flush writes them to one file as "key : value : type" entries, and the first access after
 * Unload reads that file again. The table outlives a single test, so the fixture unloads it before
 * and after each one. Within a test, Flush followed by Unload stands for a new run. Parse and
 * Serialize are also called directly to show which entries are accepted.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "game/services/CrossPromotionPrefs.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

class CrossPromotionPrefsTest : public ::testing::Test {
protected:
    // Members are built before this body and destroyed after the destructor's body, so both
    // unloads happen while the test world exists.
    CrossPromotionPrefsTest() { CrossPromotionPrefs::Unload(); }
    ~CrossPromotionPrefsTest() override { CrossPromotionPrefs::Unload(); }

    // Reads the file without going through the store, so a test sees what was really written; a
    // missing file gives an empty string.
    std::string FileText() const {
        std::ifstream in(tw.dataDir() / CrossPromotionPrefs::kFileName);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    eng::test::TestWorld tw;
};

TEST_F(CrossPromotionPrefsTest, EveryKindSurvivesAWriteAndANewRun) {
    struct Case {
        std::string key;
        CrossPromotionPrefs::Value value;
    };
    // Separators and a trailing backslash inside keys and values must not break the entry apart.
    // Both floats are exact in binary, so they can be compared with EXPECT_EQ.
    const Case cases[] = {
        {"plain", std::string("text")},
        {"colon:in:key", std::string("a:b;c")},
        {"spaced : key ; here", std::string("value : with ; separators")},
        {"backslash\\", std::string("ends with \\")},
        {"empty", std::string("")},
        {"negative", -42},
        {"flag", true},
        {"off", false},
        {"ratio", 0.125f},
        {"big", 3.5e7f},
    };
    // Value is a variant, so one of the four branches runs for each case and picks the setter of
    // that type.
    for (const auto& c : cases) {
        if (auto* s = std::get_if<std::string>(&c.value)) CrossPromotionPrefs::SetString(c.key, *s);
        if (auto* i = std::get_if<int>(&c.value)) CrossPromotionPrefs::SetInt(c.key, *i);
        if (auto* b = std::get_if<bool>(&c.value)) CrossPromotionPrefs::SetBool(c.key, *b);
        if (auto* f = std::get_if<float>(&c.value)) CrossPromotionPrefs::SetFloat(c.key, *f);
    }
    ASSERT_TRUE(CrossPromotionPrefs::Flush());
    CrossPromotionPrefs::Unload();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(CrossPromotionPrefs::HasKey(c.key));
        if (auto* s = std::get_if<std::string>(&c.value)) {
            EXPECT_EQ(CrossPromotionPrefs::GetString(c.key), *s);
        }
        if (auto* i = std::get_if<int>(&c.value)) {
            EXPECT_EQ(CrossPromotionPrefs::GetInt(c.key), *i);
        }
        if (auto* b = std::get_if<bool>(&c.value)) {
            EXPECT_EQ(CrossPromotionPrefs::GetBool(c.key), *b);
        }
        if (auto* f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(CrossPromotionPrefs::GetFloat(c.key), *f);
        }
    }
}

TEST_F(CrossPromotionPrefsTest, DefaultReadCreatesTheFileWithThatOneEntry) {
    // Passing a default also stores it: the read returns false and leaves an entry that Flush then
    // writes.
    EXPECT_FALSE(CrossPromotionPrefs::GetBool("adClicked_com.test.one", false));
    ASSERT_TRUE(CrossPromotionPrefs::Flush());
    EXPECT_EQ(FileText(), "adClicked_com.test.one : False : System.Boolean\n");
}

TEST_F(CrossPromotionPrefsTest, ReadsWithoutDefaultsAndDeletesAloneWriteNothing) {
    CrossPromotionPrefs::SetString("kept", "1");
    ASSERT_TRUE(CrossPromotionPrefs::Flush());
    const std::string before = FileText();
    CrossPromotionPrefs::Unload();
    EXPECT_FALSE(CrossPromotionPrefs::HasKey("missing"));
    EXPECT_EQ(CrossPromotionPrefs::GetInt("missing"), 0);
    EXPECT_EQ(CrossPromotionPrefs::GetString("missing"), std::nullopt);
    CrossPromotionPrefs::DeleteKey("kept");
    // Flush succeeds but leaves the file as it was, because a delete alone does not cause a write.
    // The key is therefore still on disk for the next load.
    ASSERT_TRUE(CrossPromotionPrefs::Flush());
    EXPECT_EQ(FileText(), before);
}

TEST_F(CrossPromotionPrefsTest, FloatsUseAPointWhateverTheLocale) {
    // A locale with a decimal comma, when the machine has one; the file must not depend on it.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string that was returned.
    std::string saved = old ? old : "C";
    // Stops at the first locale that is installed; with none of them the test still runs, in the
    // current locale.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    CrossPromotionPrefs::SetFloat("rate", 1.5f);
    const bool flushed = CrossPromotionPrefs::Flush();
    CrossPromotionPrefs::Unload();
    const float read = CrossPromotionPrefs::GetFloat("rate");
    // Restored before the ASSERT, since a failing one leaves the test at once and later tests
    // would inherit the locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(flushed);
    EXPECT_EQ(FileText(), "rate : 1.5 : System.Single\n");
    EXPECT_EQ(read, 1.5f);
}

TEST_F(CrossPromotionPrefsTest, DamagedOrForeignLinesReadAsEmptyOrSkipTheUnknown) {
    struct Case {
        const char* line;
        bool readable;
    };
    // An entry needs three fields and a value that fits its type, with a point as the decimal
    // mark. An empty line is readable, not damaged.
    const Case cases[] = {
        {"a : 1 : System.Int32 ; b : x : System.String", true},
        {"a : 1", false},
        {"a : one : System.Int32", false},
        {"a : maybe : System.Boolean", false},
        {"a : 1,5 : System.Single", false},
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CrossPromotionPrefs::Parse(c.line).has_value(), c.readable);
    }
    // An unknown type keeps its key without a value and is left out when the file is written again.
    auto table = CrossPromotionPrefs::Parse("odd : 1 : System.Decimal ; b : True : System.Boolean");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->count("odd"), 1u);
    EXPECT_EQ(CrossPromotionPrefs::Serialize(*table), "b : True : System.Boolean");
    EXPECT_TRUE(tw.log().Saw("Unsupported type: System.Decimal"));

    ASSERT_TRUE(eng::Files::WriteAtomic(CrossPromotionPrefs::kFileName, "a : 1\n"));
    CrossPromotionPrefs::Unload();
    // A file that cannot be parsed loads as if it held no keys.
    EXPECT_FALSE(CrossPromotionPrefs::HasKey("a"));
}

TEST_F(CrossPromotionPrefsTest, AFailedWriteIsReportedAndKeepsTheTable) {
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directory(tw.dataDir() / CrossPromotionPrefs::kFileName);
    CrossPromotionPrefs::SetBool("adClicked_com.test.one", true);
    // The failure shows in the return value, while the flag stays readable from memory and the
    // folder is left in place.
    EXPECT_FALSE(CrossPromotionPrefs::Flush());
    EXPECT_TRUE(CrossPromotionPrefs::GetBool("adClicked_com.test.one"));
    EXPECT_TRUE(std::filesystem::is_directory(tw.dataDir() / CrossPromotionPrefs::kFileName));
}

}  // namespace
}  // namespace game::test
