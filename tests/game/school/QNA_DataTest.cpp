/*
 * Checks that a question-and-answer test is accepted only if a pupil can get through it, first on
 * statement lists built in memory and then through the asset loader. The table feeds type
 * sequences to CheckStatements and looks for a piece of the returned message. The loading test
 * then expects the same message from a broken fixture asset, and a clean load from a shipped one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "game/school/QNA_Data.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

constexpr StatementType Q = StatementType::Question;
constexpr StatementType A = StatementType::Answer;

// Text follows from the type and the last field is false throughout, so cases built here differ
// only in the order of their types.
std::vector<Statement> Make(std::initializer_list<StatementType> types) {
    std::vector<Statement> out;
    for (StatementType t : types)
        out.push_back({t, t == Q ? "question" : "answer", false});
    return out;
}

TEST(QNA_DataTest, CheckStatements_RejectsOnlyTestsThatCannotBePlayedToTheirEnd) {
    // The number in brackets is the zero-based index of the statement at fault. In {Q, A, Q} the
    // last question has no answer, hence [2]; in {Q, Q, A} the first is followed by another
    // question, hence [0]. Only the first question is limited to two answers, so {Q, A, A, A}
    // fails at [3] while three answers to a later question pass.
    const struct {
        const char* what;
        std::vector<Statement> statements;
        const char* error;  // a piece of the message, or empty when playable
    } cases[] = {
        {"two guided answers", Make({Q, A, A}), ""},
        {"one guided answer", Make({Q, A}), ""},
        {"a question after each guided answer", Make({Q, A, Q, A}), ""},
        {"later questions take any number of answers", Make({Q, A, A, Q, A, A, A}), ""},
        {"nothing to ask", {}, "no statements"},
        {"opens with an answer", Make({A, Q, A}), "[0]: the test must open with a question"},
        {"a question alone", Make({Q}), "[0]: question"},
        {"two questions in a row", Make({Q, Q, A}), "[0]: question"},
        {"ends on a question", Make({Q, A, Q}), "[2]: question"},
        {"a third answer to the first question", Make({Q, A, A, A}), "[3]: a third answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string why = QNA_Data::CheckStatements(c.statements);
        // An empty piece would be found in any message, so playable cases are compared with the
        // empty string instead.
        if (*c.error)
            EXPECT_NE(why.find(c.error), std::string::npos) << why;
        else
            EXPECT_EQ(why, "");
    }
}

TEST(QNA_DataTest, Load_NamesTheAssetAndStatementOfATestNoPupilCanFinish) {
    eng::RegisterEngineTypes();
    RegisterSchoolTypes();
    eng::Assets::SetRoot(eng::test::FixturePath("game/school"));
    // Clearing goes with each change of root, so that nothing loaded earlier can answer for the
    // new directory.
    eng::AssetDatabase::Clear();
    std::vector<std::string> errors;
    EXPECT_EQ(eng::AssetDatabase::Load("School/ThirdGuidedAnswer", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("School/ThirdGuidedAnswer.json: allStatements: [3]: a third answer"),
              std::string::npos)
        << errors[0];
    eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
    eng::AssetDatabase::Clear();
    auto shipped = eng::AssetDatabase::Load<QNA_Data>("School/ClassTest1");
    ASSERT_NE(shipped, nullptr);
    // Tied to the content of the shipped asset: adding or removing an answer there means changing
    // this number.
    EXPECT_EQ(shipped->AnswerCount(), 3);
}

}  // namespace
}  // namespace game::test
