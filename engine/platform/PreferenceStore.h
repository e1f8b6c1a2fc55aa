#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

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

    /// What became of the file at the last open; the player is told of every condition but Saving.
    enum class Condition : int {
        Saving = 0,       ///< writes reach the file
        Unavailable = 1,  ///< the file could not be opened for writing (permissions, a lock, a read-only
                          ///< folder); it is left untouched and this session is not saved
        DamagedMovedAside = 2,  ///< the file failed its integrity check, was moved aside, a fresh store saves
        DamagedKept = 3,        ///< the file failed its integrity check and could not be moved; not saved
        WritesHeld = 4,  ///< another process holds the file locked: writes wait in memory and are retried
    };

    /// The file operations the store goes through; tests replace them to stand in for a locked or
    /// read-only disk. An empty member uses the real operation.
    struct FileOps {
        /// Opens the database as sqlite3_open_v2 does; returns its result code.
        std::function<int(const std::filesystem::path& path, int flags, sqlite3** db)> open;
        /// Moves a file; sets `ec` on failure.
        std::function<void(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::error_code& ec)>
            rename;
        /// How long to wait for another writer's lock before giving up.
        int busyTimeoutMs = 2000;
        /// How long a retry of held writes waits for the lock, and how often writes retry them.
        int retryWaitMs = 50;
        int retryEveryMs = 1000;
    };

    /// Takes effect at the next Open.
    void SetFileOps(FileOps ops);

    /// Opens or creates the database. A damaged file is moved aside and a fresh store started; a file
    /// that cannot be opened, or a damaged one that cannot be moved, is left as it is and the store runs
    /// in memory for this session. True when writes reach the file.
    bool Open(const std::filesystem::path& path);
    void Close();
    /// True while reads and writes work, on the file or in memory.
    bool IsOpen() const;
    /// True while writes reach the file.
    bool IsSaving() const;
    Condition condition() const;
    /// The condition once for telling the player: later calls read Saving until the condition changes.
    Condition TakeNotice();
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
    /// Flushes everything committed so far to stable storage; false while writes are held or the store
    /// does not reach its file.
    bool Save();
    /// Writes waiting for another process's lock.
    size_t heldWrites() const;
    /// Logs "prefs: committed KEY=VALUE" for every write that reached the file (the kill test reads them).
    static inline bool logCommits = false;

    /// Stored types; the numbers are in the database.
    enum class ValueType : int { Int = 1, Float = 2, String = 3 };

private:
    enum class Opened { Ok, Unavailable, Damaged };

    bool OpenLocked();
    Opened OpenDatabase();
    bool PrepareStatements();
    /// Runs from memory, seeded from the file when it can still be read; nothing reaches the disk.
    void StartSessionStore(bool copyFile);
    void SetCondition(Condition c);
    void CloseLocked();
    /// False when the file stays where it is.
    bool MoveAside(const std::string& reason);
    /// Moves a damaged file aside and starts afresh, or runs in memory when it cannot be moved.
    bool ReplaceDamaged(const std::string& reason);
    int OpenFile(const std::filesystem::path& path, int flags, sqlite3** db);
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);
    /// A statement failed: on corruption the file goes aside and a fresh store starts.
    void Failed(int rc, const char* what);
    sqlite3_stmt* Prepare(const char* sql);
    struct Held {
        ValueType type;
        long long i = 0;
        double f = 0;
        std::string s;
    };
    void Write(const std::string& key, Held value);
    int Step(const std::string& key, const Held& value);
    /// Tries the held writes again in one transaction; true when none are left.
    bool RetryHeld();
    void Hold(const std::string& key, Held value);
    template <class Read>
    bool Lookup(const std::string& key, ValueType type, Read read);

    mutable std::recursive_mutex _mutex;
    std::filesystem::path _path;
    std::string _openError;
    FileOps _ops;
    Condition _condition = Condition::Saving;
    bool _noticeTaken = false;
    bool _saving = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _has = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, Held> _held;
    std::chrono::steady_clock::time_point _lastRetry{};
};

}  // namespace eng
