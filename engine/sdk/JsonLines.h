#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace eng::sdk {

/// Appends {"type", "timestamp", "fields"} as one line to `fileName` in the data folder. Safe from any
/// thread.
bool AppendJsonLine(const std::string& fileName, const std::string& type, const nlohmann::json& fields);

/// UTC date and time with milliseconds, ISO 8601.
std::string TimestampNow();

}  // namespace eng::sdk
