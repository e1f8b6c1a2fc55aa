/*
 * Keeps the device's state in statics and passes changes on to the rest of the game. Focus and
 * pause changes go first to the event's subscribers and then to the current world, if there is
 * one. Links are checked, recorded and then handed to a replaceable opener, while haptics are
 * recorded and logged. None of this state is locked.
 */
#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"

extern char** environ;

#ifndef HOMEDAY_VERSION
#define HOMEDAY_VERSION "0.0.0"
#endif

namespace eng {

int Device::SystemMemoryMB() {
    if (s_simulatedMemoryMB > 0) return s_simulatedMemoryMB;
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts units of mem_unit bytes, so 8388608 units of 1024 bytes give 8192 MB.
    // Widening before the multiplication keeps the product from overflowing where totalram is 32
    // bits wide.
    return static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit /
                            (1024ull * 1024ull));
}

void Device::RaiseLowMemory() {
    Log::Warning("Device: low memory");
    onLowMemory.Raise();
}

void Device::SetFocus(bool focused) {
    // A repeated value stops here, so listeners hear real transitions only. The new state is
    // stored before the event is raised, and a handler that reads focused() sees it.
    if (focused == s_focused) return;
    s_focused = focused;
    onFocusChanged.Raise(focused);
    if (World* w = World::TryCurrent()) w->SendApplicationFocus(focused);
}

void Device::SetPaused(bool paused) {
    if (paused == s_paused) return;
    s_paused = paused;
    onPauseChanged.Raise(paused);
    if (World* w = World::TryCurrent()) w->SendApplicationPause(paused);
}

std::string Device::ApplicationVersion() {
    return HOMEDAY_VERSION;
}

bool Device::IsOpenableUrl(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "market://", "itms-apps://"})
        if (url.starts_with(scheme) && url.size() > std::string_view(scheme).size()) {
            // Control characters have no place in a link and could confuse the program that opens it.
            for (unsigned char c : url)
                if (c < 0x20 || c == 0x7f) return false;
            return true;
        }
    return false;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Device: refused to open \"{}\": only http(s) and store links open", url);
        return false;
    }
    // Recorded before the opener runs, so the list also holds links that the opener then failed to
    // open.
    s_openedUrls.push_back(url);
    Log::Info("Device: open {}", url);
    return s_opener ? s_opener(url) : true;
}

bool Device::OpenWithXdgOpen(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // Success means only that the process started. Its exit status is collected later and ignored,
    // so a link the desktop can't open still returns true.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Error("Device: cannot run xdg-open for {}", url);
        return false;
    }
    // xdg-open hands the link to the desktop and exits; reap it off the game thread.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void Device::Haptic(HapticType type) {
    s_haptics.push_back(type);
    Log::Debug("Device: haptic {}", ToString(type));
}

// Event subscribers stay registered, and no focus or pause event is raised for the restored
// values.
void Device::Reset() {
    s_simulatedMemoryMB = 0;
    s_focused = true;
    s_paused = false;
    s_openedUrls.clear();
    s_haptics.clear();
    s_opener = nullptr;
}

std::string ToString(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return "Selection";
        case HapticType::Success:
            return "Success";
        case HapticType::Warning:
            return "Warning";
        case HapticType::Failure:
            return "Failure";
        case HapticType::LightImpact:
            return "LightImpact";
        case HapticType::MediumImpact:
            return "MediumImpact";
        case HapticType::HeavyImpact:
            return "HeavyImpact";
    }
    return "Unknown";
}

}  // namespace eng
