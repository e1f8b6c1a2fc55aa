#pragma once

#include <filesystem>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// Typed key-value store in one SQLite database (WAL). Every Set is committed at once; Save makes the
/// committed writes durable. Safe from any thread.
class PreferenceStore {
public:
    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Opens or creates the database; a damaged file is moved aside and a fresh store started.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& path() const { return _path; }

    /// A missing key, or one stored with another type, reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.f);
    std::string GetString(const std::string& key, const std::string& defaultValue = {});
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Flushes everything committed so far to stable storage.
    bool Save();

    /// Stored types; the numbers are in the database.
    enum class ValueType : int { Int = 1, Float = 2, String = 3 };

private:
    bool OpenLocked();
    bool OpenDatabase();
    void CloseLocked();
    void MoveAside(const std::string& reason);
    /// A statement failed: on corruption the file goes aside and a fresh store starts.
    void Failed(int rc, const char* what);
    sqlite3_stmt* Prepare(const char* sql);
    template <class Bind>
    void Write(ValueType type, const std::string& key, Bind bind);
    template <class Read>
    bool Lookup(const std::string& key, ValueType type, Read read);

    mutable std::recursive_mutex _mutex;
    std::filesystem::path _path;
    std::string _openError;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _has = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

}  // namespace eng
