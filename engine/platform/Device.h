#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

/// Haptic feedback kinds; the numbers are logged.
enum class HapticType : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6
};

/// The device the game runs on: memory, application notifications, version, links and haptics.
/// Game thread only.
class Device {
public:
    /// Physical memory in MB, or the simulated size from `--memory-mb`.
    static int SystemMemoryMB();
    /// `--memory-mb N`; 0 or less goes back to the real size.
    static void SetSimulatedMemoryMB(int mb) { s_simulatedMemoryMB = mb; }

    /// The system is short of memory (F9 on the desktop, scenario `low-memory`, tests).
    static inline Event<> onLowMemory{"Device.LowMemory"};
    /// The window gained (true) or lost focus.
    static inline Event<bool> onFocusChanged{"Device.FocusChanged"};
    /// The application was paused (true, sent to the background) or resumed.
    static inline Event<bool> onPauseChanged{"Device.PauseChanged"};

    static void RaiseLowMemory();
    /// Records the state and, when it changes, raises the event and tells every behaviour of the current
    /// world.
    static void SetFocus(bool focused);
    static void SetPaused(bool paused);
    static bool focused() { return s_focused; }
    static bool paused() { return s_paused; }

    /// The application's version (the build's project version).
    static std::string ApplicationVersion();

    /// Opens an https/http link or a store link (market:, itms-apps:); false for anything else.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    /// What actually opens a link; by default links are only recorded (headless, tests).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener) { s_opener = std::move(opener); }
    /// The desktop opener: runs xdg-open with the link as its only argument, no shell.
    static bool OpenWithXdgOpen(const std::string& url);
    static const std::vector<std::string>& openedUrls() { return s_openedUrls; }

    /// Plays (here: records and logs) haptic feedback.
    static void Haptic(HapticType type);
    static const std::vector<HapticType>& haptics() { return s_haptics; }

    /// Tests: forgets the records and overrides, focused and not paused again.
    static void Reset();

private:
    static inline int s_simulatedMemoryMB = 0;
    static inline bool s_focused = true;
    static inline bool s_paused = false;
    static inline std::function<bool(const std::string&)> s_opener;
    static inline std::vector<std::string> s_openedUrls;
    static inline std::vector<HapticType> s_haptics;
};

std::string ToString(HapticType type);

}  // namespace eng
