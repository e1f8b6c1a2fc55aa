/*
 * Maps named settings and unlock flags to keys in the preferences store. The named accessors go
 * through the typed GetValue and SetValue overloads, which choose the stored type and supply the
 * default for a missing key. The component itself only claims the shared instance and shows the
 * save notice.
 */
#include "game/framework/UserPrefs.h"

#include "engine/core/Format.h"
#include "engine/platform/Preferences.h"
#include "game/framework/PersistentInstance.h"
#include "game/framework/SaveNotice.h"

namespace game {

namespace {
// These texts are the stored keys. Changing one makes existing saves read as the default again.
constexpr const char* kCash = "cash";
constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kSoundVolume = "soundVolume";
constexpr const char* kHaptics = "HAPTICS";
constexpr const char* kRateDone = "isRateDone";
constexpr const char* kFirstLaunch = "isFirstLaunch";
constexpr const char* kGdprConsent = "gdpr_consent";
}  // namespace

void UserPrefs::Awake() {
    ClaimPersistentInstance(s_instance, *this);
}

void UserPrefs::Start() {
    // The first scene's start is the earliest the toast can be seen.
    ShowSaveNotice();
}

void UserPrefs::Update() {
    // A lock taken by another process mid-session is told when it happens, once.
    ShowSaveNotice();
}

// The type of `value` selects the overload, so a key must be read with the same type it was
// written with.
int UserPrefs::GetValue(const std::string& key, int value) {
    return eng::Preferences::GetInt(key, value);
}
void UserPrefs::SetValue(const std::string& key, int value) {
    eng::Preferences::SetInt(key, value);
}
// The store is used through its int calls here, so the default is turned into 1 or 0 before the
// lookup and the result is compared afterwards.
bool UserPrefs::GetValue(const std::string& key, bool value) {
    return eng::Preferences::GetInt(key, value ? 1 : 0) == 1;
}
void UserPrefs::SetValue(const std::string& key, bool value) {
    eng::Preferences::SetInt(key, value ? 1 : 0);
}
float UserPrefs::GetValue(const std::string& key, float value) {
    return eng::Preferences::GetFloat(key, value);
}
void UserPrefs::SetValue(const std::string& key, float value) {
    eng::Preferences::SetFloat(key, value);
}
std::string UserPrefs::GetValue(const std::string& key, const std::string& value) {
    return eng::Preferences::GetString(key, value);
}
void UserPrefs::SetValue(const std::string& key, const std::string& value) {
    eng::Preferences::SetString(key, value);
}

// The setter replaces the balance and adds nothing. To award 5 coins on a fresh install, a caller
// reads 10 and sets 15.
int UserPrefs::totalCash() {
    return GetValue(kCash, 10);
}
void UserPrefs::SetTotalCash(int value) {
    SetValue(kCash, value);
}
float UserPrefs::musicVolume() {
    return GetValue(kMusicVolume, 1.f);
}
void UserPrefs::SetMusicVolume(float value) {
    SetValue(kMusicVolume, value);
}
float UserPrefs::soundVolume() {
    return GetValue(kSoundVolume, 1.f);
}
void UserPrefs::SetSoundVolume(float value) {
    SetValue(kSoundVolume, value);
}
bool UserPrefs::isHaptics() {
    return GetValue(kHaptics, true);
}
void UserPrefs::SetIsHaptics(bool value) {
    SetValue(kHaptics, value);
}
bool UserPrefs::isRateDone() {
    return GetValue(kRateDone, false);
}
void UserPrefs::SetIsRateDone(bool value) {
    SetValue(kRateDone, value);
}
// Reading does not clear the flag; it stays true until SetIsFirstLaunch(false) is called.
bool UserPrefs::isFirstLaunch() {
    return GetValue(kFirstLaunch, true);
}
void UserPrefs::SetIsFirstLaunch(bool value) {
    SetValue(kFirstLaunch, value);
}
bool UserPrefs::GDPRConsent() {
    return GetValue(kGdprConsent, true);
}
void UserPrefs::SetGDPRConsent(bool value) {
    GDPRConsentStatus = value;
    SetValue(kGdprConsent, value);
}
// Changes only the two static fields, not the stored flag that GDPRConsent() reads. An int
// argument selects this overload, so SetGDPRConsent(1) and SetGDPRConsent(true) do different work.
void UserPrefs::SetGDPRConsent(int value) {
    GDPRConsentValue = value;
    if (value >= 0 && value <= 3) GDPRConsentStatus = value == 1 || value == 3;
}

// The key contains the area's text name, so renaming an enumerator loses the unlock flags saved
// under the old name.
std::string UserPrefs::AreaKey(AreaName area) {
    return eng::Format("{0}_isUnlocked", game::ToString(area));
}
bool UserPrefs::IsAreaUnlocked(AreaName area) {
    return GetValue(AreaKey(area), false);
}
void UserPrefs::SetAreaUnlocked(AreaName area) {
    SetValue(AreaKey(area), true);
}
// The item id is the key itself, without a prefix, so it must differ from the setting keys above
// and from every area key.
bool UserPrefs::IsItemUnlocked(const std::string& item) {
    return GetValue(item, false);
}
void UserPrefs::UnlockItem(const std::string& item) {
    SetValue(item, true);
}

}  // namespace game
