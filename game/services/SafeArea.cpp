/*
 * Turns the device's safe area from pixels into anchors of the panel on the same object. Awake
 * records the screen extents and finds the panel, and Refresh passes the area on to ApplySafeArea
 * when the screen values differ from the last ones. Anchors are fractions of the extents recorded
 * in Awake.
 */
#include "game/services/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeArea::Awake() {
    _screenData = {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    Panel = eng::Ref<eng::RectTransform>(gameObject().GetComponent<eng::RectTransform>());
    if (!Panel) {
        eng::Log::Error("Cannot apply safe area - no RectTransform found on {}", name());
        world().Destroy(&gameObject());
        return;
    }
    _awake = true;
    Refresh();
}

void SafeArea::OnEnable() {
    // The first activation already refreshed in Awake.
    if (_awake && Panel) Refresh();
}

void SafeArea::Refresh() {
    const eng::Rect area = eng::Screen::safeArea();
    const eng::Vector2 screen{static_cast<float>(eng::Screen::width()),
                              static_cast<float>(eng::Screen::height())};
    const eng::ScreenOrientation orientation = eng::Screen::orientation();
    // Only screen values are compared, so a change to `size` or the Conform switches does not get
    // past this line by itself.
    if (area == LastSafeArea && screen == LastScreenSize && orientation == LastOrientation) return;
    LastScreenSize = screen;
    LastOrientation = orientation;
    ApplySafeArea(area);
}

void SafeArea::ApplySafeArea(eng::Rect area) {
    // Kept before the axis overrides below, because Refresh compares it with the raw area; an
    // overridden copy could differ on each call.
    LastSafeArea = area;
    const float screenWidth = static_cast<float>(eng::Screen::width());
    const float screenHeight = static_cast<float>(eng::Screen::height());
    if (!ConformX) {
        area.x = 0.f;
        area.width = screenWidth;
    }
    if (!ConformY) {
        area.y = 0.f;
        area.height = screenHeight;
    }
    eng::RectTransform* panel = Panel.Get();
    if (panel && screenWidth >= 1.f && screenHeight >= 1.f) {
        const float w = _screenData.x;
        const float h = _screenData.y;
        // With h = 2400 and an area from y = 60 with height 2240, the lower anchor is 60 / 2400 =
        // 0.025; with `size` at 100 it is 1 - 2240 / 2500 = 0.104.
        eng::Vector2 anchorMin{area.x / w, size > 0.f ? 1.f - area.height / (h + size) : area.y / h};
        eng::Vector2 anchorMax{(area.x + area.width) / w, (area.y + area.height) / h};
        // One negative value leaves both anchors as they were.
        if (anchorMin.x >= 0.f && anchorMin.y >= 0.f && anchorMax.x >= 0.f && anchorMax.y >= 0.f) {
            panel->SetAnchorMin(anchorMin);
            panel->SetAnchorMax(anchorMax);
        }
    }
    if (Logging)
        eng::Log::Info(
            "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}", name(),
            area.x, area.y, area.width, area.height, screenWidth, screenHeight);
}

void SafeArea::Reflect(eng::FieldTable<SafeArea>& f) {
    f.Add("size", &SafeArea::size, 0.f)
        .Add("ConformX", &SafeArea::ConformX, true)
        .Add("ConformY", &SafeArea::ConformY, true)
        .Add("Logging", &SafeArea::Logging, false)
        .Add("isBannerChangeApplied", &SafeArea::isBannerChangeApplied, false);
}

}  // namespace game
