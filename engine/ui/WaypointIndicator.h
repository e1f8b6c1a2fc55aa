#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace eng {

template <class C>
class FieldTable;

/// Marks a world object on screen: where it projects, clamped to the screen edges when it is off screen or
/// behind the camera. Moves an optional marker on an overlay canvas to that point.
class WaypointIndicator : public Behaviour {
public:
    /// The point marked; this object when empty.
    Ref<Transform> target;
    /// The marker on an overlay canvas; shown only while the indicator is visible.
    Ref<RectTransform> indicator;
    /// Added to the target's position (a marker above a head).
    Vector3 worldOffset{0.f};
    /// Pixels kept from the screen edges when clamped.
    float edgeMargin = 50.f;

    /// Hides (or shows again) every indicator of the current world, whatever their own state.
    static void HideAll();
    static void ShowAll();
    static bool allHidden();

    /// Enabled, not hidden by HideAll, a target and a main camera exist.
    bool visible() const { return _visible; }
    /// The point is in front of the camera and inside the screen.
    bool onScreen() const { return _onScreen; }
    /// Pixels, clamped to the margins when off screen.
    Vector2 screenPosition() const { return _screen; }

    /// Engine use: recomputed by the UI system after LateUpdate.
    void Refresh();

    static void Reflect(FieldTable<WaypointIndicator>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowMarker(bool on);
    bool _visible = false;
    bool _onScreen = false;
    Vector2 _screen{0.f};
};

}  // namespace eng
