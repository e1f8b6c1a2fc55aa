/*
 * Keeps typed key-value pairs in one SQLite table, and falls back to a database in memory when the
 * file cannot be used. Opening sorts the file into usable, damaged or unavailable, and only a
 * usable one sets _saving, the flag that separates a store on disk from a session store. Reads
 * look at the writes queued in _held before the table. Writes go straight to the table unless
 * another process has it locked; then they queue, and a later write, Save or close retries them
 * together. Public calls that touch the database take _mutex, and the private helpers expect it to
 * be held already.
 */
#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"

namespace eng {

namespace {

// The value column has no declared type, so SQLite converts nothing and an integer, real or text
// stays as it was bound. The type column tells the readers which of them to expect.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// Uses UTC, so the name does not depend on the machine's time zone, for example
// ".damaged-20240131-235959". Two calls within one second give the same text; MoveAside resolves
// that clash.
std::string DamagedSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return std::string(".damaged-") + buf;
}

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT. Comparing the whole code would miss such variants.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// A held value as the commit log prints it.
template <class Held, class Type>
std::string ValueText(const Held& v) {
    // A template because Held is private to PreferenceStore and cannot be named out here. Floats
    // print with six decimals, so 0.5 reads "0.500000" and very small values read as zero in the
    // log, though not in the store.
    if (v.type == Type::Int) return std::to_string(v.i);
    if (v.type == Type::Float) return std::to_string(v.f);
    return v.s;
}

bool IsLock(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

PreferenceStore::~PreferenceStore() {
    Close();
}

void PreferenceStore::SetFileOps(FileOps ops) {
    std::lock_guard lock(_mutex);
    _ops = std::move(ops);
}

// The old store is closed before _path changes, so writes still held get their last try against
// the old file and the log names that file.
bool PreferenceStore::Open(const std::filesystem::path& path) {
    std::lock_guard lock(_mutex);
    CloseLocked();
    _path = path;
    _condition = Condition::Saving;
    _noticeTaken = false;
    return OpenLocked();
}

bool PreferenceStore::OpenLocked() {
    switch (OpenDatabase()) {
        case Opened::Ok:
            return true;
        case Opened::Damaged:
            return ReplaceDamaged(_openError);
        case Opened::Unavailable:
            break;
    }
    // A lock or a permission says nothing about the save itself: it must survive for a later run.
    Log::Error("Preferences: cannot open {} ({}); it is left as it is and this session is not saved",
               _path.string(), _openError);
    StartSessionStore(true);
    SetCondition(Condition::Unavailable);
    return false;
}

// Returns true only when a fresh store on disk is running. Neither fallback copies the file, so
// damaged content is not carried into the session.
bool PreferenceStore::ReplaceDamaged(const std::string& reason) {
    if (!MoveAside(reason)) {
        StartSessionStore(false);
        SetCondition(Condition::DamagedKept);
        return false;
    }
    SetCondition(Condition::DamagedMovedAside);
    // When OpenLocked is the caller, reason refers to _openError itself, which OpenDatabase
    // clears. It can be relied on only up to MoveAside.
    if (OpenDatabase() == Opened::Ok) return true;
    Log::Error("Preferences: cannot start a fresh store at {}: {}; this session is not saved", _path.string(),
               _openError);
    StartSessionStore(false);
    return false;
}

int PreferenceStore::OpenFile(const std::filesystem::path& path, int flags, sqlite3** db) {
    if (_ops.open) return _ops.open(path, flags, db);
    return sqlite3_open_v2(path.c_str(), db, flags, nullptr);
}

void PreferenceStore::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::error_code& ec) {
    if (_ops.rename)
        _ops.rename(from, to, ec);
    else
        std::filesystem::rename(from, to, ec);
}

// A failure may leave a half-opened handle in _db; the callers' next step, MoveAside or
// StartSessionStore, begins with CloseLocked, which releases it. _saving is false until the very
// end, so no early return can pass for a store that saves.
PreferenceStore::Opened PreferenceStore::OpenDatabase() {
    CloseLocked();
    _openError.clear();
    auto fail = [&](int rc) {
        // SQLite normally hands back a handle even when the open fails, and its message is more
        // exact than the general text for the code.
        _openError = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        return IsDamage(rc) ? Opened::Damaged : Opened::Unavailable;
    };
    std::error_code ec;
    // An error here is not checked: if the folder is really missing, the open below fails and
    // reports it.
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    int rc = OpenFile(_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &_db);
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite quietly falls back to reading a file it may not write; that is no store to save into.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        _openError = "the file is read-only";
        return Opened::Unavailable;
    }
    sqlite3_busy_timeout(_db, _ops.busyTimeoutMs);
    // WAL with NORMAL sync: a commit is one append to the log; Save's checkpoint does the fsyncs.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema})
        if ((rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    // A file can pass the header check and still be damaged inside; find out now, not mid-game.
    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK)
        return fail(rc);
    std::string verdict;
    rc = sqlite3_step(check);
    // The text belongs to the statement, so it is copied before the finalize. One step is enough:
    // a sound database gives the single row "ok", and anything else in the first row already means
    // damage.
    if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        // The integrity report can run to many lines; one short line is enough for the log.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        _openError = verdict.empty() ? sqlite3_errmsg(_db) : verdict.substr(0, 120);
        return Opened::Damaged;
    }
    if (!PrepareStatements()) return fail(sqlite3_errcode(_db));
    // The one place that turns saving on, reached after the file has passed every check and the
    // statements exist.
    _saving = true;
    return Opened::Ok;
}

bool PreferenceStore::PrepareStatements() {
    _get = Prepare("SELECT type, value FROM prefs WHERE key = ?1");
    // An existing key has both its type and its value replaced, so a key stored as an integer can
    // become a string without being deleted first.
    _set = Prepare(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    _has = Prepare("SELECT 1 FROM prefs WHERE key = ?1");
    _delete = Prepare("DELETE FROM prefs WHERE key = ?1");
    return _get && _set && _has && _delete;
}

// _saving stays false after CloseLocked, which is what makes Save refuse and keeps lock handling
// and commit logging off. If even the memory database fails, _db ends null: reads give defaults
// and writes are dropped.
void PreferenceStore::StartSessionStore(bool copyFile) {
    CloseLocked();
    if (sqlite3_open_v2(":memory:", &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: cannot start a store in memory: {}", _db ? sqlite3_errmsg(_db) : "?");
        CloseLocked();
        return;
    }
    if (copyFile) {
        // The player keeps this session's coins and settings from the save they cannot write.
        sqlite3* file = nullptr;
        // Opened without the create flag, so a missing file is not brought into being. A file that
        // cannot be opened simply leaves the session store empty.
        if (OpenFile(_path, SQLITE_OPEN_READONLY, &file) == SQLITE_OK) {
            sqlite3_busy_timeout(file, _ops.busyTimeoutMs);
            if (sqlite3_backup* copy = sqlite3_backup_init(_db, "main", file, "main")) {
                // -1 copies all pages in one call.
                sqlite3_backup_step(copy, -1);
                sqlite3_backup_finish(copy);
            }
        }
        // Outside the if because a failed open can still return a handle; closing a null one does
        // nothing.
        sqlite3_close_v2(file);
    }
    // Runs after the copy because the backup overwrites the whole target database. The schema adds
    // the table only if the copy brought none.
    if (sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !PrepareStatements()) {
        Log::Error("Preferences: cannot start a store in memory: {}", sqlite3_errmsg(_db));
        CloseLocked();
    }
}

// Clearing _noticeTaken makes the new condition reportable again, even if it equals the previous
// one.
void PreferenceStore::SetCondition(Condition c) {
    _condition = c;
    _noticeTaken = false;
}

PreferenceStore::Condition PreferenceStore::condition() const {
    std::lock_guard lock(_mutex);
    return _condition;
}

// With WritesHeld set, the first call returns WritesHeld and the second Saving; once the held
// writes are saved, SetCondition rearms it. Use condition() for the actual state.
PreferenceStore::Condition PreferenceStore::TakeNotice() {
    std::lock_guard lock(_mutex);
    if (_noticeTaken) return Condition::Saving;
    _noticeTaken = true;
    return _condition;
}

bool PreferenceStore::IsSaving() const {
    std::lock_guard lock(_mutex);
    return _db && _saving;
}

sqlite3_stmt* PreferenceStore::Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) return nullptr;
    return s;
}

void PreferenceStore::Close() {
    std::lock_guard lock(_mutex);
    CloseLocked();
}

// Can be called repeatedly, since every pointer is nulled. RetryHeld does not go through Failed,
// so a failing last try cannot start a replacement and re-enter this close.
void PreferenceStore::CloseLocked() {
    if (!_held.empty()) {
        if (_db && _saving) RetryHeld();
        if (!_held.empty())
            Log::Error("Preferences: {} write(s) to {} were never saved: the file stayed locked",
                       _held.size(), _path.string());
        _held.clear();
    }
    // Statements are finalized first, because sqlite3_close_v2 keeps a connection alive while any
    // of its statements remain.
    for (sqlite3_stmt** s : {&_get, &_set, &_has, &_delete}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _saving = false;
}

bool PreferenceStore::IsOpen() const {
    std::lock_guard lock(_mutex);
    return _db != nullptr;
}

// The database is closed first, since an open connection would go on using the renamed file. True
// also when there is no file at the path, as nothing then blocks a fresh store.
bool PreferenceStore::MoveAside(const std::string& reason) {
    CloseLocked();
    std::error_code ec;
    if (!std::filesystem::exists(_path, ec)) return true;
    std::string suffix = DamagedSuffix();
    std::filesystem::path aside = _path.string() + suffix;
    // A second damaged file within the same second gets "-2" after the suffix, the next "-3", so
    // an earlier rescued copy is not overwritten.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = _path.string() + suffix + "-" + std::to_string(n);
    Rename(_path, aside, ec);
    if (ec) {
        // Never delete it: a damaged save may still be recovered by hand.
        Log::Error(
            "Preferences: {} is damaged ({}) and cannot be moved aside ({}); it is left as it is and "
            "this session is not saved",
            _path.string(), reason, ec.message());
        return false;
    }
    Log::Error("Preferences: {} is damaged ({}); moved aside to {}, starting a fresh store", _path.string(),
               reason, aside.filename().string());
    // The log files belong to the damaged database; a fresh one must not replay them.
    for (const char* side : {"-wal", "-shm"}) {
        std::filesystem::path p = _path.string() + side;
        // The side suffix follows the full new name, as in "NAME.damaged-...-wal", which is where
        // SQLite looks for the log of the moved database.
        if (std::filesystem::exists(p, ec)) Rename(p, aside.string() + side, ec);
    }
    return true;
}

void PreferenceStore::Failed(int rc, const char* what) {
    // A copy: closing the damaged database frees its message.
    std::string msg = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
    // Only a store on disk is replaced; a session store just logs the error. Replacement closes
    // _db and its statements, so callers must be finished with both before calling this.
    if (IsDamage(rc) && _saving)
        ReplaceDamaged(msg);
    else
        Log::Error("Preferences: {} failed: {}", what, msg);
}

// Calls read with either a Held or the stepped statement, which is why the getters pass generic
// lambdas that branch on the argument's type.
template <class Read>
bool PreferenceStore::Lookup(const std::string& key, ValueType type, Read read) {
    if (!_db) return false;
    if (auto it = _held.find(key); it != _held.end()) {
        // The held write is the newest state of the key, so a type mismatch ends the lookup here;
        // the older row in the file is not consulted.
        if (it->second.type != type) return false;
        read(it->second);
        return true;
    }
    sqlite3_reset(_get);
    sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_get);
    bool found = rc == SQLITE_ROW && sqlite3_column_int(_get, 0) == static_cast<int>(type);
    if (found) read(_get);
    // Reset at once: a stepped statement holds a read transaction that would stall Save's checkpoint.
    sqlite3_reset(_get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Failed(rc, "read");
    return found;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(_mutex);
    int v = defaultValue;
    Lookup(key, ValueType::Int, [&](auto s) {
        if constexpr (std::is_same_v<decltype(s), sqlite3_stmt*>)
            v = sqlite3_column_int(s, 1);
        else
            v = static_cast<int>(s.i);
    });
    return v;
}

// Floats are stored as doubles, which represent each finite float exactly, so the cast back
// returns the number that was set.
float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(_mutex);
    float v = defaultValue;
    Lookup(key, ValueType::Float, [&](auto s) {
        if constexpr (std::is_same_v<decltype(s), sqlite3_stmt*>)
            v = static_cast<float>(sqlite3_column_double(s, 1));
        else
            v = static_cast<float>(s.f);
    });
    return v;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(_mutex);
    std::string v = defaultValue;
    Lookup(key, ValueType::String, [&](auto s) {
        if constexpr (std::is_same_v<decltype(s), sqlite3_stmt*>) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            // The length comes from sqlite3_column_bytes, not from a terminator, so text
            // containing a zero byte is not cut short.
            v = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1))) : std::string();
        } else {
            v = s.s;
        }
    });
    return v;
}

// Returns SQLite's raw result, leaving it to Write and RetryHeld to decide what a lock or damage
// means. The leading reset is needed because SQLite refuses to bind to a statement that is still
// running.
int PreferenceStore::Step(const std::string& key, const Held& value) {
    sqlite3_reset(_set);
    sqlite3_bind_text(_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_set, 2, static_cast<int>(value.type));
    switch (value.type) {
        case ValueType::Int:
            sqlite3_bind_int64(_set, 3, value.i);
            break;
        case ValueType::Float:
            sqlite3_bind_double(_set, 3, value.f);
            break;
        case ValueType::String:
            sqlite3_bind_text(_set, 3, value.s.data(), static_cast<int>(value.s.size()), SQLITE_TRANSIENT);
            break;
    }
    int rc = sqlite3_step(_set);
    sqlite3_reset(_set);
    return rc;
}

void PreferenceStore::Hold(const std::string& key, Held value) {
    // Only the first held write logs, changes the condition and starts the retry clock; it has
    // just waited out the busy timeout, so an immediate retry would gain little.
    if (_held.empty()) {
        Log::Error("Preferences: {} is locked by another process; writes are kept and retried",
                   _path.string());
        SetCondition(Condition::WritesHeld);
        _lastRetry = std::chrono::steady_clock::now();
    }
    // One entry per key: setting a key to 1 and then 2 leaves a single held write with 2, so
    // heldWrites counts keys, not calls.
    _held[key] = std::move(value);
}

bool PreferenceStore::RetryHeld() {
    if (_held.empty()) return true;
    if (!_db || !_saving) return false;
    _lastRetry = std::chrono::steady_clock::now();
    // A short wait: the game thread must not stall on every retry.
    sqlite3_busy_timeout(_db, _ops.retryWaitMs);
    // IMMEDIATE takes the write lock up front, so a lock normally shows here before any row is
    // written. The transaction makes the retry all or nothing, and on failure _held stays
    // complete.
    bool ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = _held.begin(); ok && it != _held.end(); ++it)
        ok = Step(it->first, it->second) == SQLITE_DONE;
    if (ok) ok = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // A failed COMMIT can leave the transaction open, which would hold the lock and break the next
    // BEGIN. If BEGIN itself failed, autocommit is still on and there is nothing to roll back.
    if (!ok && !sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Restored before the early return, so later statements get the normal wait on either outcome.
    sqlite3_busy_timeout(_db, _ops.busyTimeoutMs);
    if (!ok) return false;
    Log::Info("Preferences: {} held write(s) saved", _held.size());
    if (logCommits)
        for (auto& [key, value] : _held)
            Log::Info("prefs: committed {}={}", key, ValueText<Held, ValueType>(value));
    _held.clear();
    SetCondition(Condition::Saving);
    return true;
}

void PreferenceStore::Write(const std::string& key, Held value) {
    if (!_held.empty()) {
        // Later writes queue behind the held ones, so the file never sees them out of order.
        _held[key] = std::move(value);
        auto since = std::chrono::steady_clock::now() - _lastRetry;
        // No timer drives retries. With the default 1000 ms, a write 400 ms after the last try
        // only queues, while one at 1000 ms queues and then retries the whole set.
        if (since >= std::chrono::milliseconds(_ops.retryEveryMs)) RetryHeld();
        return;
    }
    // The second attempt exists for damage: Failed may have swapped in another store, so _db is
    // tested again and Step uses the new statement. The value is moved only on the path that
    // returns, so it is still intact here.
    for (int attempt = 0; attempt < 2 && _db; ++attempt) {
        int rc = Step(key, value);
        if (rc == SQLITE_DONE) {
            if (logCommits && _saving)
                Log::Info("prefs: committed {}={}", key, ValueText<Held, ValueType>(value));
            return;
        }
        if (IsLock(rc) && _saving) {
            Hold(key, std::move(value));
            return;
        }
        Failed(rc, "write");
        // After a damaged store is replaced the write goes to the fresh one.
        if (!IsDamage(rc)) return;
    }
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    Write(key, Held{ValueType::Int, value, 0, {}});
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    Write(key, Held{ValueType::Float, 0, value, {}});
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    Write(key, Held{ValueType::String, 0, 0, value});
}

size_t PreferenceStore::heldWrites() const {
    std::lock_guard lock(_mutex);
    return _held.size();
}

// Ignores the stored type, so this can be true for a key that a getter of another type reads as
// its default.
bool PreferenceStore::HasKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (!_db) return false;
    if (_held.count(key)) return true;
    sqlite3_reset(_has);
    sqlite3_bind_text(_has, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_has);
    sqlite3_reset(_has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Failed(rc, "read");
    return rc == SQLITE_ROW;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (!_db) return;
    // A queued write left behind would put the key back at the next retry.
    _held.erase(key);
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    if (rc != SQLITE_DONE)
        Failed(rc, "delete");
    else if (logCommits && _saving)
        Log::Info("prefs: deleted {}", key);
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    if (!_db) return;
    _held.clear();
    // Removes the rows but keeps the table, so the prepared statements stay usable.
    if (int rc = sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        Failed(rc, "delete all");
    else if (logCommits && _saving)
        Log::Info("prefs: deleted everything");
}

bool PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    if (!_db || !_saving) return false;
    // A save with writes still held would report as done what only lives in memory.
    if (!RetryHeld()) return false;
    int logFrames = 0, copied = 0;
    // With NORMAL sync, recent commits survive a crash of the process but may be lost in a power
    // cut until a checkpoint syncs them. FULL waits for other writers and readers within the busy
    // timeout; if they outlast it, the call fails and Save returns false.
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copied);
    if (rc != SQLITE_OK) {
        Failed(rc, "save");
        return false;
    }
    return true;
}

}  // namespace eng
