#pragma once

#include <algorithm>

namespace game {

/// The popup switch and delay counter that keep timed popups away. They are plain statics so any
/// activity can use them before and without a popup rotation in the scene.
class PopUpManager {
public:
    /// While true no timed popup opens and the HUD's popup-like buttons ignore taps.
    static bool PopUpDisabled() { return _popUpDisabled; }
    static void SetPopUpDisabled(bool disabled) { _popUpDisabled = disabled; }

    /// A rotation popup opens only while this is 0.
    static inline int popupDelayTimer = 0;

    /// Replaces the counter (it does not add to it), within 0 to 15.
    static void AddPopUpDelay(int val) { popupDelayTimer = std::clamp(val, 0, 15); }

private:
    static inline bool _popUpDisabled = false;
};

}  // namespace game
