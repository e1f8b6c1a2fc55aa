#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "engine/platform/PreferenceStore.h"

namespace eng {

/// The game's preferences: one process-wide store, prefs.sqlite3 in the data folder, opened on first use.
class Preferences {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(const std::string& key, float defaultValue = 0.f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    /// Makes every write so far durable.
    static bool Save() { return Store().Save(); }

    /// Opens the store at `path` (default: the data folder's prefs.sqlite3), closing any open one.
    static bool Open(const std::filesystem::path& path = {});
    /// Replaces the store's file operations (tests); takes effect at the next open.
    static void SetFileOps(PreferenceStore::FileOps ops) { Instance().SetFileOps(std::move(ops)); }
    /// The store's condition once for telling the player; Saving when there is nothing new to tell.
    static PreferenceStore::Condition TakeNotice() { return Store().TakeNotice(); }
    /// Closes the store; the next call opens it again in the current data folder.
    static void Close();
    /// The open store, opening it in the data folder if needed.
    static PreferenceStore& Store();

private:
    static PreferenceStore& Instance();
};

}  // namespace eng
