#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"

namespace eng {

namespace {

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

std::string DamagedSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return std::string(".damaged-") + buf;
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

PreferenceStore::~PreferenceStore() {
    Close();
}

bool PreferenceStore::Open(const std::filesystem::path& path) {
    std::lock_guard lock(_mutex);
    CloseLocked();
    _path = path;
    return OpenLocked();
}

bool PreferenceStore::OpenLocked() {
    if (OpenDatabase()) return true;
    MoveAside(!_openError.empty() ? _openError : _db ? sqlite3_errmsg(_db) : "cannot open");
    if (OpenDatabase()) return true;
    Log::Error("Preferences: cannot start a store at {}: {}", _path.string(),
               _db ? sqlite3_errmsg(_db) : "?");
    CloseLocked();
    return false;
}

bool PreferenceStore::OpenDatabase() {
    CloseLocked();
    _openError.clear();
    std::error_code ec;
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(_db, 2000);
    // WAL with NORMAL sync: a commit is one append to the log; Save's checkpoint does the fsyncs.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema})
        if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // A file can pass the header check and still be damaged inside; find out now, not mid-game.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
    std::string verdict;
    if (sqlite3_step(check) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    if (verdict != "ok") {
        // The integrity report can run to many lines; one short line is enough for the log.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        _openError = verdict.empty() ? sqlite3_errmsg(_db) : verdict.substr(0, 120);
        return false;
    }
    _get = Prepare("SELECT type, value FROM prefs WHERE key = ?1");
    _set = Prepare(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    _has = Prepare("SELECT 1 FROM prefs WHERE key = ?1");
    _delete = Prepare("DELETE FROM prefs WHERE key = ?1");
    return _get && _set && _has && _delete;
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

void PreferenceStore::CloseLocked() {
    for (sqlite3_stmt** s : {&_get, &_set, &_has, &_delete}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool PreferenceStore::IsOpen() const {
    std::lock_guard lock(_mutex);
    return _db != nullptr;
}

void PreferenceStore::MoveAside(const std::string& reason) {
    CloseLocked();
    std::error_code ec;
    if (!std::filesystem::exists(_path, ec)) return;
    std::string suffix = DamagedSuffix();
    std::filesystem::path aside = _path.string() + suffix;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = _path.string() + suffix + "-" + std::to_string(n);
    std::filesystem::rename(_path, aside, ec);
    if (ec) {
        Log::Error("Preferences: {} is damaged ({}) and cannot be moved aside: {}", _path.string(), reason,
                   ec.message());
        std::filesystem::remove(_path, ec);
    } else {
        Log::Error("Preferences: {} is damaged ({}); moved aside to {}, starting a fresh store",
                   _path.string(), reason, aside.filename().string());
    }
    // The log files belong to the damaged database; a fresh one must not replay them.
    for (const char* side : {"-wal", "-shm"}) {
        std::filesystem::path p = _path.string() + side;
        if (std::filesystem::exists(p, ec)) std::filesystem::rename(p, aside.string() + side, ec);
    }
}

void PreferenceStore::Failed(int rc, const char* what) {
    const char* msg = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
    if (IsDamage(rc)) {
        MoveAside(msg);
        OpenLocked();
    } else {
        Log::Error("Preferences: {} failed: {}", what, msg);
    }
}

template <class Read>
bool PreferenceStore::Lookup(const std::string& key, ValueType type, Read read) {
    if (!_db) return false;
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
    Lookup(key, ValueType::Int, [&](sqlite3_stmt* s) { v = sqlite3_column_int(s, 1); });
    return v;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(_mutex);
    float v = defaultValue;
    Lookup(key, ValueType::Float,
           [&](sqlite3_stmt* s) { v = static_cast<float>(sqlite3_column_double(s, 1)); });
    return v;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(_mutex);
    std::string v = defaultValue;
    Lookup(key, ValueType::String, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        v = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1))) : std::string();
    });
    return v;
}

template <class Bind>
void PreferenceStore::Write(ValueType type, const std::string& key, Bind bind) {
    for (int attempt = 0; attempt < 2 && _db; ++attempt) {
        sqlite3_reset(_set);
        sqlite3_bind_text(_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(_set, 2, static_cast<int>(type));
        bind(_set);
        int rc = sqlite3_step(_set);
        sqlite3_reset(_set);
        if (rc == SQLITE_DONE) return;
        Failed(rc, "write");
        // After a damaged store is replaced the write goes to the fresh one.
        if (!IsDamage(rc)) return;
    }
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    Write(ValueType::Int, key, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    Write(ValueType::Float, key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    Write(ValueType::String, key, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool PreferenceStore::HasKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (!_db) return false;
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
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    if (rc != SQLITE_DONE) Failed(rc, "delete");
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    if (!_db) return;
    if (int rc = sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        Failed(rc, "delete all");
}

bool PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    if (!_db) return false;
    int logFrames = 0, copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copied);
    if (rc != SQLITE_OK) {
        Failed(rc, "save");
        return false;
    }
    return true;
}

}  // namespace eng
