/*
 * Gives typed access to the engine's preferences through overloads on the value's type, and
 * records whether this is the first launch.
 */
#include "game/services/ZelkCorePrefs.h"

#include "engine/platform/Preferences.h"

namespace game {

// Init runs in the branch that creates the object, so isFirstLaunch is settled before a caller
// sees the instance.
ZelkCorePrefs& ZelkCorePrefs::Instance() {
    if (!s_instance) {
        s_instance.reset(new ZelkCorePrefs());
        s_instance->Init();
    }
    return *s_instance;
}

void ZelkCorePrefs::Init() {
    // Decided once and kept in memory, because the stored value turns to 0 at the first read.
    isFirstLaunch = eng::Preferences::GetInt(kFirstLaunchKey, 1) == 1;
    // A missing key reads as 1, so the first run gets true and writes 0; later runs read 0 and get
    // false.
    if (isFirstLaunch) eng::Preferences::SetInt(kFirstLaunchKey, 0);
}

int ZelkCorePrefs::GetValue(const std::string& key, int defaultValue) const {
    return eng::Preferences::GetInt(key, defaultValue);
}

bool ZelkCorePrefs::GetValue(const std::string& key, bool defaultValue) const {
    // Bools are stored as the ints 1 and 0; an int other than 1 under the key reads as false.
    return eng::Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

float ZelkCorePrefs::GetValue(const std::string& key, float defaultValue) const {
    return eng::Preferences::GetFloat(key, defaultValue);
}

std::string ZelkCorePrefs::GetValue(const std::string& key, const std::string& defaultValue) const {
    return eng::Preferences::GetString(key, defaultValue);
}

void ZelkCorePrefs::SetValue(const std::string& key, int value) {
    eng::Preferences::SetInt(key, value);
}

void ZelkCorePrefs::SetValue(const std::string& key, bool value) {
    eng::Preferences::SetInt(key, value ? 1 : 0);
}

void ZelkCorePrefs::SetValue(const std::string& key, float value) {
    eng::Preferences::SetFloat(key, value);
}

void ZelkCorePrefs::SetValue(const std::string& key, const std::string& value) {
    eng::Preferences::SetString(key, value);
}

// The setters above do not call this; a caller who wants an explicit save must ask for it.
void ZelkCorePrefs::Save() {
    eng::Preferences::Save();
}

// References taken from Instance before this dangle; the next Instance call builds a new object
// and runs Init again.
void ZelkCorePrefs::ResetInstance() {
    s_instance.reset();
}

}  // namespace game
