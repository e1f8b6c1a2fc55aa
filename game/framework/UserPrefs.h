#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/AreaName.h"

namespace game {

/// The game's named settings and progress values over the preferences store. Every accessor is static
/// and works without an instance; booleans are stored as 1 or 0 and read true only for exactly 1.
/// Nothing here flushes the store.
class UserPrefs : public eng::Behaviour {
public:
    /// The persistent component, or null.
    static UserPrefs* Instance() { return s_instance.Get(); }

    /// Set by the ads facade from remote configuration; read before a fallback interstitial.
    static inline bool canShowFallBackiAd = false;
    static inline bool GDPRConsentStatus = false;
    static inline int GDPRConsentValue = 0;

    /// Coins, "cash"; 10 on a fresh install.
    static int totalCash();
    static void SetTotalCash(int value);
    /// Slider values 0..1, 1 on a fresh install.
    static float musicVolume();
    static void SetMusicVolume(float value);
    static float soundVolume();
    static void SetSoundVolume(float value);
    /// "HAPTICS"; on unless switched off.
    static bool isHaptics();
    static void SetIsHaptics(bool value);
    static bool isRateDone();
    static void SetIsRateDone(bool value);
    static bool isFirstLaunch();
    static void SetIsFirstLaunch(bool value);
    static bool GDPRConsent();
    /// Also records the value in GDPRConsentStatus.
    static void SetGDPRConsent(bool value);
    /// Records the consent code; 1 and 3 mean granted, 0 and 2 refused, other codes leave the status.
    static void SetGDPRConsent(int value);

    static bool IsAreaUnlocked(AreaName area);
    static void SetAreaUnlocked(AreaName area);
    static bool IsItemUnlocked(const std::string& item);
    static void UnlockItem(const std::string& item);

    static int GetValue(const std::string& key, int value);
    static void SetValue(const std::string& key, int value);
    static bool GetValue(const std::string& key, bool value);
    static void SetValue(const std::string& key, bool value);
    static float GetValue(const std::string& key, float value);
    static void SetValue(const std::string& key, float value);
    static std::string GetValue(const std::string& key, const std::string& value);
    static void SetValue(const std::string& key, const std::string& value);
    // A text literal would otherwise pick the bool overloads.
    static std::string GetValue(const std::string& key, const char* value) {
        return GetValue(key, std::string(value));
    }
    static void SetValue(const std::string& key, const char* value) { SetValue(key, std::string(value)); }

    /// The preference key of an area's unlock flag.
    static std::string AreaKey(AreaName area);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static inline eng::Ref<UserPrefs> s_instance;
};

}  // namespace game
