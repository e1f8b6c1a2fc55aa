#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/framework/GameEnum.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

// clang-format off
#define GAME_STATEMENT_TYPE_VALUES(X) X(Question, 0) X(Answer, 1)
// clang-format on
GAME_ENUM(StatementType, GAME_STATEMENT_TYPE_VALUES)

/// One line of a class test: a question as the teacher asks it, or an answer as a pupil writes it.
struct Statement {
    StatementType type = StatementType::Question;
    std::string text;
    /// For an answer: the right mark is a tick.
    bool isCorrect = false;

    static void Reflect(eng::FieldTable<Statement>& f);
};

/// The statements of a class test in play order: each question followed by its answers, each answer
/// given by a different pupil. The first question's two answers are the guided ones.
class QNA_Data : public eng::DataAsset {
public:
    std::vector<Statement> allStatements;

    /// Why the statements cannot be played to their end (a question nobody can answer, an answer no pupil
    /// is left to give), or empty when they can.
    static std::string CheckStatements(const std::vector<Statement>& statements);
    int AnswerCount() const { return AnswersBefore(static_cast<int>(allStatements.size())); }
    /// The answers among the statements before `index`.
    int AnswersBefore(int index) const;

    static void Reflect(eng::FieldTable<QNA_Data>& f);
};

}  // namespace game
