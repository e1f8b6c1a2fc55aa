#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/services/ZelkEnums.h"

namespace game {

/// Authoring checks of ad identifier texts; nothing calls them at run time.
class ZelkCoreSettingsChecker : public eng::Component {
public:
    /// NotFilled for a missing or empty text; Filled when its length is `nChar` (any length for -1).
    static EIdFillingStatus IsIdFilled(const std::optional<std::string>& text, int nChar);
    /// NotFilled for a missing or empty text; Filled when minChar <= length <= maxChar.
    static EIdFillingStatus IsIdFilled(const std::optional<std::string>& text, int minChar, int maxChar);
};

}  // namespace game
