/*
 * Keeps typed values by key in memory and saves them as one line of text. The first access loads
 * the file into the shared table, setters change only that table, and Flush writes it out. Entries
 * read as key, value and type tag, so a false flag k is stored as "k : False : System.Boolean".
 * Serialize and Parse mirror each other, and a change to separators, escaping or tags must be made
 * on both sides and makes existing files unreadable.
 */
#include "game/services/CrossPromotionPrefs.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "game/services/ZelkCoreLog.h"

namespace game {

namespace {

// The blanks belong to the separators. Escaping turns a value "a : b" into "a \: b", which no
// longer contains the part separator.
const std::string kEntrySeparator = " ; ";
const std::string kPartSeparator = " : ";

// The search resumes behind the inserted text. Escape replaces ":" with "\:", so searching the new
// text again would find the same colon forever. The text to find must not be empty.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// "a:b;c" becomes "a\:b\;c".
std::string Escape(const std::string& text) {
    return ReplaceAll(ReplaceAll(text, ":", "\\:"), ";", "\\;");
}

std::string Unescape(const std::string& text) {
    return ReplaceAll(ReplaceAll(text, "\\:", ":"), "\\;", ";");
}

// Gives at least one part: text without a separator comes back whole, and empty text gives one
// empty part.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

// Floats go through to_chars/from_chars so a device locale with a decimal comma cannot change the file.
std::string FloatText(float value) {
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // such as 0.1, and 64 bytes are ample for that.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// The whole text must be the number: "12" gives 12, while "12x", " 12", empty text and a value too
// large for the type give nothing.
template <class T>
std::optional<T> ReadNumber(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Case is ignored because ValueText writes "True" and "False"; "1" is not accepted.
std::optional<bool> ReadBool(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

struct Typed {
    const char* tag;
    std::string text;
};

// The tags are part of the file format, and Parse compares against the same strings. A value
// holding none of the four types gives nothing.
std::optional<Typed> ValueText(const CrossPromotionPrefs::Value& value) {
    if (auto* s = std::get_if<std::string>(&value)) return Typed{"System.String", *s};
    if (auto* i = std::get_if<int>(&value)) return Typed{"System.Int32", std::to_string(*i)};
    if (auto* b = std::get_if<bool>(&value)) return Typed{"System.Boolean", *b ? "True" : "False"};
    if (auto* f = std::get_if<float>(&value)) return Typed{"System.Single", FloatText(*f)};
    return std::nullopt;
}

}  // namespace

std::string CrossPromotionPrefs::Serialize(const Table& table) {
    std::string line;
    for (const auto& [key, value] : table) {
        // A key whose type tag was unknown at load has no value to write; it is left out.
        auto typed = ValueText(value);
        if (!typed) continue;
        // Testing the line rather than a position keeps skipped entries from leaving a stray
        // separator.
        if (!line.empty()) line += kEntrySeparator;
        line += Escape(key) + kPartSeparator + Escape(typed->text) + kPartSeparator + typed->tag;
    }
    return line;
}

// One entry with too few parts or an unreadable number or flag rejects the whole line. An unknown
// tag is only logged, and for a repeated key the last entry wins.
std::optional<CrossPromotionPrefs::Table> CrossPromotionPrefs::Parse(const std::string& line) {
    Table table;
    // Split would return one empty part here, which would count as damage, so an empty store is
    // handled first.
    if (line.empty()) return table;
    for (const std::string& entry : Split(line, kEntrySeparator)) {
        std::vector<std::string> parts = Split(entry, kPartSeparator);
        if (parts.size() < 3) {
            ZelkCoreLog::LogError(TAG, "Damaged entry with " + std::to_string(parts.size()) + " parts");
            return std::nullopt;
        }
        if (parts.size() > 3)
            ZelkCoreLog::LogWarning(TAG, "Entry has " + std::to_string(parts.size()) + " parts, expected 3",
                                    true);
        const std::string key = Unescape(parts[0]), text = Unescape(parts[1]), &tag = parts[2];
        // Stays without a value for an unknown tag; HasKey still finds the key, but GetString
        // returns nothing for it.
        Value value;
        if (tag == "System.String") {
            value = text;
        } else if (tag == "System.Int32") {
            auto n = ReadNumber<int>(text);
            if (!n) return std::nullopt;
            value = *n;
        } else if (tag == "System.Boolean") {
            auto b = ReadBool(text);
            if (!b) return std::nullopt;
            value = *b;
        } else if (tag == "System.Single") {
            auto f = ReadNumber<float>(text);
            if (!f) return std::nullopt;
            value = *f;
        } else {
            ZelkCoreLog::LogError(TAG, "Unsupported type: " + tag);
        }
        table[key] = std::move(value);
    }
    return table;
}

CrossPromotionPrefs::Table& CrossPromotionPrefs::Loaded() {
    if (s_table) return *s_table;
    // The table exists before the file is read, so a missing or unreadable file leaves an empty
    // table and is not tried again until Unload.
    s_table.emplace();
    if (!eng::Files::Exists(kFileName)) return *s_table;
    auto content = eng::Files::Read(kFileName);
    if (!content) return *s_table;
    std::string line = content->substr(0, content->find('\n'));
    // With a CRLF line end the last type tag would otherwise carry the '\r' and match no known
    // type.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto parsed = Parse(line))
        *s_table = std::move(*parsed);
    else
        // Every caller recovers from a missing entry (images download again, flags read false).
        ZelkCoreLog::LogError(TAG, "Damaged " + getFileName() + ", starting empty");
    return *s_table;
}

// Going through Loaded first means an early write joins the entries from the file instead of
// replacing them at the next Flush.
void CrossPromotionPrefs::Set(const std::string& key, Value value) {
    Loaded()[key] = std::move(value);
    hashTableChanged = true;
}

bool CrossPromotionPrefs::HasKey(const std::string& key) {
    return Loaded().count(key) > 0;
}

void CrossPromotionPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
void CrossPromotionPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void CrossPromotionPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void CrossPromotionPrefs::SetBool(const std::string& key, bool value) {
    Set(key, value);
}

// Other types are returned as their file text, so a stored int 12 reads as "12".
std::optional<std::string> CrossPromotionPrefs::GetString(const std::string& key) {
    auto& table = Loaded();
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    if (auto typed = ValueText(it->second)) return typed->text;
    return std::nullopt;
}

std::string CrossPromotionPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    if (auto value = GetString(key)) return *value;
    // A key present without a readable value keeps its entry; the default is stored only for a
    // missing key.
    if (!HasKey(key)) Set(key, defaultValue);
    return defaultValue;
}

namespace {
// Tells a missing key from one of another type: the first gives nothing, the second a zero value.
// GetInt("k", 7) therefore returns 7 and stores it when k is missing, but returns 0 when k holds a
// string.
template <class T>
std::optional<T> Stored(const CrossPromotionPrefs::Table& table, const std::string& key) {
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return T{};
}
}  // namespace

// The getters without a default leave the table as it is when the key is missing.
int CrossPromotionPrefs::GetInt(const std::string& key) {
    return Stored<int>(Loaded(), key).value_or(0);
}
float CrossPromotionPrefs::GetFloat(const std::string& key) {
    return Stored<float>(Loaded(), key).value_or(0.f);
}
bool CrossPromotionPrefs::GetBool(const std::string& key) {
    return Stored<bool>(Loaded(), key).value_or(false);
}

// Storing the default marks the table changed, so a mere read can cause the next Flush to write.
int CrossPromotionPrefs::GetInt(const std::string& key, int defaultValue) {
    if (auto v = Stored<int>(Loaded(), key)) return *v;
    Set(key, defaultValue);
    return defaultValue;
}
float CrossPromotionPrefs::GetFloat(const std::string& key, float defaultValue) {
    if (auto v = Stored<float>(Loaded(), key)) return *v;
    Set(key, defaultValue);
    return defaultValue;
}
bool CrossPromotionPrefs::GetBool(const std::string& key, bool defaultValue) {
    if (auto v = Stored<bool>(Loaded(), key)) return *v;
    Set(key, defaultValue);
    return defaultValue;
}

void CrossPromotionPrefs::DeleteKey(const std::string& key) {
    Loaded().erase(key);
}

void CrossPromotionPrefs::DeleteAll() {
    Loaded().clear();
}

// Returns true without writing if nothing marked the table changed. A failed write keeps the table
// and the mark, so a later call tries again.
bool CrossPromotionPrefs::Flush() {
    Table& table = Loaded();
    if (!hashTableChanged) return true;
    if (!eng::Files::WriteAtomic(kFileName, Serialize(table) + "\n")) {
        ZelkCoreLog::LogWarning(TAG, "Cannot write " + getFileName(), true);
        return false;
    }
    return true;
}

std::string CrossPromotionPrefs::getFileName() {
    return eng::DataFolder::File(kFileName).string();
}

bool CrossPromotionPrefs::FileExists() {
    return eng::Files::Exists(kFileName);
}

// Values set but not flushed are lost, and the next access reads the file again.
void CrossPromotionPrefs::Unload() {
    s_table.reset();
    hashTableChanged = false;
}

}  // namespace game
