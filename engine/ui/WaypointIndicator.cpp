/*
 * Projects a world point through the main camera and places a screen marker there, or at the
 * margin when the point is out of view. An enabled indicator registers with the UISystem, and
 * Refresh recomputes visibility, position and marker together. The hide-all switch is one flag on
 * the UISystem that Refresh reads, so flipping it shows on the markers at their next refresh.
 */
#include "engine/ui/WaypointIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"

namespace eng {

void WaypointIndicator::HideAll() {
    if (World* w = World::TryCurrent()) w->System<UISystem>().indicatorsHidden = true;
}
void WaypointIndicator::ShowAll() {
    if (World* w = World::TryCurrent()) w->System<UISystem>().indicatorsHidden = false;
}
// Uses TrySystem, so it answers false when there is no world or no UISystem.
bool WaypointIndicator::allHidden() {
    World* w = World::TryCurrent();
    UISystem* ui = w ? w->TrySystem<UISystem>() : nullptr;
    return ui && ui->indicatorsHidden;
}

void WaypointIndicator::OnEnable() {
    world().System<UISystem>().Register(*this);
    // Gives the marker a valid state at once instead of waiting for the next pass.
    Refresh();
}

void WaypointIndicator::OnDisable() {
    if (auto* ui = world().TrySystem<UISystem>()) ui->Unregister(*this);
    _visible = false;
    ShowMarker(false);
}

// Calls SetActive only on a real change, since Refresh asks for the same state again and again.
void WaypointIndicator::ShowMarker(bool on) {
    if (RectTransform* m = indicator.Get(); m && m->gameObject().activeSelf() != on)
        m->gameObject().SetActive(on);
}

void WaypointIndicator::Refresh() {
    Camera* cam = Camera::main();
    Transform* t = target.Get() ? target.Get() : &transform();
    UISystem* ui = world().TrySystem<UISystem>();
    _visible = isActiveAndEnabled() && cam && !(ui && ui->indicatorsHidden);
    if (!cam) {
        _onScreen = false;
        ShowMarker(false);
        return;
    }
    Vector3 p = cam->WorldToScreenPoint(t->position() + worldOffset);
    Vector2 size{float(cam->pixelWidth()), float(cam->pixelHeight())};
    bool behind = p.z < 0.f;
    Vector2 s{p.x, p.y};
    // Behind the camera the projection comes out mirrored; flip it so the marker points the right way.
    if (behind) s = size - s;
    _onScreen = !behind && s.x >= 0.f && s.x <= size.x && s.y >= 0.f && s.y <= size.y;
    if (!_onScreen) {
        Vector2 centre = size * 0.5f;
        // At least 1 in each direction, so a margin wider than half the screen cannot cause a
        // division by zero below.
        Vector2 half = glm::max(centre - Vector2{edgeMargin}, Vector2{1.f});
        Vector2 d = s - centre;
        // How far out the point lies, measured in margin boxes. On a 1920x1080 screen with margin
        // 50, half is (910, 490); a point at x = 2780, y = 540 gives k = 1820 / 910 = 2 and lands
        // at x = 960 + 910 = 1870.
        float k = std::max(std::fabs(d.x) / half.x, std::fabs(d.y) / half.y);
        // Off screen or behind: push out to the margin along the direction from the centre.
        if (k > 0.f && (behind || k > 1.f)) s = centre + d / k;
        // A point exactly behind the camera has no direction from the centre, so it gets a fixed
        // spot.
        if (k == 0.f) s = Vector2{centre.x, edgeMargin};
    }
    _screen = s;
    ShowMarker(_visible);
    if (RectTransform* m = indicator.Get(); m && _visible) m->SetPosition(Vector3{s, m->position().z});
}

void WaypointIndicator::Reflect(FieldTable<WaypointIndicator>& f) {
    f.Add("target", &WaypointIndicator::target);
    f.Add("indicator", &WaypointIndicator::indicator);
    f.Add("worldOffset", &WaypointIndicator::worldOffset, Vector3{0.f});
    f.Add("edgeMargin", &WaypointIndicator::edgeMargin, 50.f);
}

}  // namespace eng
