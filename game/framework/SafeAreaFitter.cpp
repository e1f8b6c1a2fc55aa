/*
 * Turns the safe area from pixels into anchor fractions, once on enable and again whenever
 * LateUpdate sees a changed area or screen size.
 */
#include "game/framework/SafeAreaFitter.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeAreaFitter::Apply() {
    const eng::Rect area = eng::Screen::safeArea();
    const eng::Vector2 screen{static_cast<float>(eng::Screen::width()),
                              static_cast<float>(eng::Screen::height())};
    // Remembered before the size check, so a screen of zero size does not make LateUpdate call
    // Apply every frame.
    _appliedArea = area;
    _appliedScreen = screen;
    if (screen.x <= 0.f || screen.y <= 0.f) return;
    auto& rect = eng::RectTransform::Ensure(gameObject());
    // On a screen 1000 wide, an area from 50 to 950 gives anchors 0.05 and 0.95.
    rect.Set(eng::Vector2{area.xMin() / screen.x, area.yMin() / screen.y},
             eng::Vector2{area.xMax() / screen.x, area.yMax() / screen.y}, eng::Vector2{0.f},
             eng::Vector2{0.f}, rect.pivot());
}

void SafeAreaFitter::LateUpdate() {
    const eng::Vector2 screen{static_cast<float>(eng::Screen::width()),
                              static_cast<float>(eng::Screen::height())};
    if (eng::Screen::safeArea() != _appliedArea || screen != _appliedScreen) Apply();
}

}  // namespace game
