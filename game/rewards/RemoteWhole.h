#pragma once

#include <optional>
#include <string>

namespace game {

/// A remote value read as a whole number. Text that is not one, or a value below `minimum`, is logged
/// and gives nothing, so the reader keeps the value it has.
std::optional<int> ReadRemoteWhole(const std::string& key, const std::string& defaultText,
                                   std::optional<int> minimum = std::nullopt);

}  // namespace game
