/*
 * Loads a class test and refuses one that could not be played through. The codec reads the
 * statements one by one, then passes the whole list to CheckStatements, whose message becomes a
 * load error. AnswersBefore turns a position in the list into a count of answers already given.
 */
#include "game/school/QNA_Data.h"

#include <algorithm>

#include "engine/core/Reflection.h"

// The statements are checked as they load, so a test whose answers cannot all be given never starts
// and waits for ever; the error names the asset and the statement.
template <>
struct eng::Codec<std::vector<game::Statement>> {
    static std::string Name() { return "list of Statement"; }
    static void Read(const Json& j, std::vector<game::Statement>& out, LoadContext& ctx,
                     const std::string& path) {
        if (!j.is_array()) {
            ctx.Error(path, "expected a list, got " + JsonTypeName(j));
            return;
        }
        // The context may already hold errors from elsewhere, so only growth during this read
        // counts as a failure here.
        const size_t errorsBefore = ctx.errors.size();
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            Codec<game::Statement>::Read(j[i], out[i], ctx, path + "[" + std::to_string(i) + "]");
        // With a broken element the order check would judge half-read data and add a misleading
        // second error.
        if (ctx.errors.size() != errorsBefore) return;
        if (std::string why = game::QNA_Data::CheckStatements(out); !why.empty()) ctx.Error(path, why);
    }
    static Json Write(const std::vector<game::Statement>& v) {
        Json a = Json::array();
        for (const auto& s : v)
            a.push_back(Codec<game::Statement>::Write(s));
        return a;
    }
};

namespace game {

namespace {
// After the two guided answers every pupil counts as having answered the first question.
constexpr int kGuidedAnswers = 2;
}  // namespace

std::string QNA_Data::CheckStatements(const std::vector<Statement>& statements) {
    if (statements.empty()) return "the test has no statements";
    if (statements.front().type != StatementType::Question) return "[0]: the test must open with a question";
    int firstAnswers = 0;
    for (size_t i = 0; i < statements.size(); ++i) {
        const bool question = statements[i].type == StatementType::Question;
        // A question in last place has no successor and so counts as unanswered, as does one
        // followed by another question.
        const bool answered = i + 1 < statements.size() && statements[i + 1].type == StatementType::Answer;
        if (question && !answered)
            return "[" + std::to_string(i) + "]: question \"" + statements[i].text +
                   "\" has no answer after it";
        // Minus one ends the counting for good: only answers to the opening question are limited.
        if (question && i > 0) firstAnswers = -1;
        // For question, answer, answer, answer the count goes 1, 2, 3, and the entry at index 3 is
        // rejected.
        if (!question && firstAnswers >= 0 && ++firstAnswers > kGuidedAnswers)
            return "[" + std::to_string(i) +
                   "]: a third answer to the first question; no pupil is left to give it";
    }
    return {};
}

int QNA_Data::AnswersBefore(int index) const {
    // Clamping makes any index valid: for question, answer, answer, question, index 3 gives 2, a
    // negative index 0, and one past the end the full count.
    const int end = std::clamp(index, 0, static_cast<int>(allStatements.size()));
    return static_cast<int>(
        std::count_if(allStatements.begin(), allStatements.begin() + end,
                      [](const Statement& s) { return s.type == StatementType::Answer; }));
}

void Statement::Reflect(eng::FieldTable<Statement>& f) {
    f.Add("type", &Statement::type, StatementType::Question)
        .Add("text", &Statement::text)
        .Add("isCorrect", &Statement::isCorrect, false);
}

void QNA_Data::Reflect(eng::FieldTable<QNA_Data>& f) {
    f.Add("allStatements", &QNA_Data::allStatements);
}

}  // namespace game
