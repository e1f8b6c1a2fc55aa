/*
 * Classifies an ad identifier text as not filled, filled or of the wrong length, by an exact
 * length or a range.
 */
#include "game/services/ZelkCoreSettingsChecker.h"

namespace game {

EIdFillingStatus ZelkCoreSettingsChecker::IsIdFilled(const std::optional<std::string>& text, int nChar) {
    if (!text || text->empty()) return EIdFillingStatus::NotFilled;
    // Length is counted in bytes and compared as a signed number. With nChar 10, ten bytes are
    // Filled and nine are a LengthProblem.
    if (nChar == -1 || static_cast<long long>(text->size()) == nChar) return EIdFillingStatus::Filled;
    return EIdFillingStatus::LengthProblem;
}

EIdFillingStatus ZelkCoreSettingsChecker::IsIdFilled(const std::optional<std::string>& text, int minChar,
                                                     int maxChar) {
    if (!text || text->empty()) return EIdFillingStatus::NotFilled;
    auto length = static_cast<long long>(text->size());
    if (length < minChar || length > maxChar) return EIdFillingStatus::LengthProblem;
    return EIdFillingStatus::Filled;
}

}  // namespace game
