#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace game {

/// The kit's small file-backed key-value store ("zelkcps.data" in the data folder): house-ad images and
/// click flags. It loads the whole file on first use and rewrites it whole on Flush. Main thread only.
class CrossPromotionPrefs {
public:
    static constexpr const char* TAG = "CrossPromotionPrefs";
    static constexpr const char* PARAMETERS_SEPERATOR = ";";
    static constexpr const char* KEY_VALUE_SEPERATOR = ":";
    static constexpr const char* kFileName = "zelkcps.data";

    static bool HasKey(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);
    static std::optional<std::string> GetString(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static int GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static bool GetBool(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    /// Neither marks the table changed.
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the file (temporary file, then rename) when anything changed since the load; false when
    /// that write failed, in which case the earlier file stays as it was.
    static bool Flush();
    static std::string getFileName();
    static bool FileExists();

    /// The file's one line for a table; the inverse of Parse.
    using Value = std::variant<std::monostate, std::string, int, bool, float>;
    using Table = std::map<std::string, Value>;
    static std::string Serialize(const Table& table);
    /// Nothing for a damaged line (an entry short of parts, a value that does not read as its type).
    static std::optional<Table> Parse(const std::string& line);

    /// Tests: forget the loaded table, as a new run would.
    static void Unload();

private:
    static Table& Loaded();
    static void Set(const std::string& key, Value value);

    static inline std::optional<Table> s_table;
    static inline bool hashTableChanged = false;
};

}  // namespace game
