#pragma once

#include <memory>
#include <string>

namespace game {

/// The kit's typed view of the preferences store, and the first-launch decision of this run.
class ZelkCorePrefs {
public:
    static constexpr const char* kFirstLaunchKey = "zelk_firstLaunch";

    /// Created on first use; deciding the first-launch flag happens then, once per run.
    static ZelkCorePrefs& Instance();

    /// True for the whole first run after install, false in every later run.
    bool isFirstLaunch = false;

    int GetValue(const std::string& key, int defaultValue) const;
    bool GetValue(const std::string& key, bool defaultValue) const;
    float GetValue(const std::string& key, float defaultValue) const;
    std::string GetValue(const std::string& key, const std::string& defaultValue) const;
    std::string GetValue(const std::string& key, const char* defaultValue) const {
        return GetValue(key, std::string(defaultValue));
    }
    void SetValue(const std::string& key, int value);
    void SetValue(const std::string& key, bool value);
    void SetValue(const std::string& key, float value);
    void SetValue(const std::string& key, const std::string& value);
    void SetValue(const std::string& key, const char* value) { SetValue(key, std::string(value)); }
    /// Makes every write durable.
    void Save();

    /// Tests: forgets the wrapper, so the next Instance() starts a new run.
    static void ResetInstance();

private:
    void Init();
    static inline std::unique_ptr<ZelkCorePrefs> s_instance;
};

}  // namespace game
