#include "engine/platform/Preferences.h"

#include <mutex>

#include "engine/platform/DataFolder.h"

namespace eng {

namespace {
std::mutex g_openMutex;
bool g_opened = false;
}  // namespace

PreferenceStore& Preferences::Instance() {
    static PreferenceStore store;
    return store;
}

bool Preferences::Open(const std::filesystem::path& path) {
    std::lock_guard lock(g_openMutex);
    g_opened = true;
    return Instance().Open(path.empty() ? DataFolder::File(kFileName) : path);
}

void Preferences::Close() {
    std::lock_guard lock(g_openMutex);
    g_opened = false;
    Instance().Close();
}

PreferenceStore& Preferences::Store() {
    std::lock_guard lock(g_openMutex);
    // Opened once per Open/Close cycle: a store that could not start stays closed rather than retrying per
    // call.
    if (!g_opened) {
        g_opened = true;
        Instance().Open(DataFolder::File(kFileName));
    }
    return Instance();
}

}  // namespace eng
