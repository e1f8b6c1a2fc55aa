/*
 * Turns pointer events into a knob offset and two rounded axes. A press prepares the ring or pivot
 * for the current mode and then runs the drag code, which measures the offset through a member
 * pointer chosen by OnChangeSettings, limits it to the ring and stores the result. Leaving the
 * touch area or lifting the pointer goes through Release, which zeroes everything. Pointer
 * positions are divided by the canvas scale before they are used as anchored positions. Start has
 * to collect the canvas, the ring's origin and the area bounds before these steps can give proper
 * results.
 */
#include "game/player/Joystick.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
const eng::Vector2 kCentre{0.5f, 0.5f};

// Three decimals, ties to even, so tiny jitter never reads as input.
float RoundAxis(float v) {
    // For example, 0.70711 becomes 0.707 and 0.0004 becomes 0.
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0);
}
}  // namespace

Joystick::Joystick() : m_ScreenHeight(static_cast<float>(eng::Screen::height())) {}

float Joystick::ScaleFactor() const {
    eng::Canvas* c = m_Canvas.Get();
    // Without a canvas the scale is 1, which also keeps the divisions by it valid.
    return c ? c->scaleFactor() : 1.f;
}

void Joystick::Start() {
    m_Canvas = eng::Ref<eng::Canvas>(gameObject().GetComponentInParent<eng::Canvas>(true));
    if (!m_Canvas) eng::Log::Error("Joystick is not in the canvas!");

    if (eng::RectTransform* area = m_JoystickTouchArea.Get())
        m_JoystickTouchAreaImage = eng::Ref<eng::Image>(area->gameObject().GetComponent<eng::Image>());
    // Must be read before Release below, which moves the ring back to this position in the
    // floating modes.
    if (eng::RectTransform* ring = m_HandleBaseRectTransform.Get())
        m_OriginalPosition = ring->anchoredPosition();
    if (eng::RectTransform* knob = m_HandleRectTransform.Get()) {
        // With pivot and anchors all at the centre, an anchored position of zero puts the knob in
        // the middle of its parent, so the drag offset can be assigned to it directly.
        knob->SetPivot(kCentre);
        knob->SetAnchorMin(kCentre);
        knob->SetAnchorMax(kCentre);
        knob->SetAnchoredPosition({0.f, 0.f});
    }
    if (eng::RectTransform* area = m_JoystickTouchArea.Get()) {
        float scale = ScaleFactor();
        eng::Vector2 pos = area->anchoredPosition();
        eng::Rect r = area->rect();
        // The bounds are stored multiplied by the canvas scale, because IsInsideTouchArea compares
        // them with unscaled pointer positions. An area at x 10 with width 200 and scale 2 spans
        // 20 to 420.
        m_JoystickTouchAreaMinPosition = pos * scale;
        m_JoystickTouchAreaMaxPosition = eng::Vector2{pos.x + r.width, pos.y + r.height} * scale;
    }
    Release();
    OnChangeSettings();
}

void Joystick::SetMode(int mode) {
    // The range check keeps the cast from producing a mode outside 0 to 3; a rejected value leaves
    // the old mode in place.
    if (mode < 0 || mode > 3) return;
    m_JoystickMode = static_cast<JoystickMode>(mode);
}

void Joystick::ShowRingAtOrigin() {
    eng::RectTransform* ring = m_HandleBaseRectTransform.Get();
    if (!ring) return;
    ring->gameObject().SetActive(true);
    // A zero origin counts as not recorded, and the ring then stays where it is.
    if (m_OriginalPosition != eng::Vector2{0.f}) ring->SetAnchoredPosition(m_OriginalPosition);
}

// Applies m_JoystickMode to the ring, the area image and the offset method. Call it after each
// change of mode, or drags go on using the previous method.
void Joystick::OnChangeSettings() {
    bool floating = m_JoystickMode == JoystickMode::Float || m_JoystickMode == JoystickMode::Dynamic;
    if (floating) {
        if (eng::RectTransform* ring = m_HandleBaseRectTransform.Get()) ring->gameObject().SetActive(false);
    } else {
        ShowRingAtOrigin();
    }
    if (eng::Image* image = m_JoystickTouchAreaImage.Get())
        image->SetEnabled(m_JoystickMode != JoystickMode::Fixed);
    m_JoystickInputDelegate = m_JoystickMode == JoystickMode::FixedFloating ? &Joystick::OffsetFromPress
                                                                            : &Joystick::OffsetFromRing;
}

eng::Vector2 Joystick::OffsetFromRing(const eng::PointerEventData& e) const {
    float scale = ScaleFactor();
    eng::Vector2 ring =
        m_HandleBaseRectTransform ? m_HandleBaseRectTransform->anchoredPosition() : eng::Vector2{0.f};
    // With scale 2, the ring at (100, 100) and the pointer at (260, 200), the offset is (60, 0) /
    // 2 = (30, 0).
    return (e.position - ring * scale) / scale;
}

eng::Vector2 Joystick::OffsetFromPress(const eng::PointerEventData& e) const {
    return (e.position - m_FixedFloatPivot) / ScaleFactor();
}

bool Joystick::IsInsideTouchArea(eng::Vector2 pointer) const {
    // The pointer's y is mirrored within the screen height before the test: at height 1080, a y of
    // 1000 is compared as 80. Both edges count as inside.
    float flippedY = m_ScreenHeight - pointer.y;
    return pointer.x >= m_JoystickTouchAreaMinPosition.x && pointer.x <= m_JoystickTouchAreaMaxPosition.x &&
           flippedY >= m_JoystickTouchAreaMinPosition.y && flippedY <= m_JoystickTouchAreaMaxPosition.y;
}

void Joystick::OnPointerDown(eng::PointerEventData& e) {
    m_PointerIsInJoystickArea = true;
    // Set before OnDrag runs, so the press itself measures as a zero offset and only later
    // movement counts.
    if (m_JoystickMode == JoystickMode::FixedFloating) m_FixedFloatPivot = e.position;
    if (m_JoystickMode == JoystickMode::Float || m_JoystickMode == JoystickMode::Dynamic) {
        if (eng::RectTransform* ring = m_HandleBaseRectTransform.Get()) {
            ring->gameObject().SetActive(true);
            // Placing the ring under the pointer makes the offset from the ring zero at the moment
            // of the press.
            ring->SetAnchoredPosition(e.position / ScaleFactor());
        }
    }
    OnDrag(e);
}

void Joystick::OnDrag(eng::PointerEventData& e) {
    // Once a drag leaves the area the flag stays false until the next press, so coming back with
    // the same touch does not revive the stick. Fixed mode skips the test and follows the pointer
    // anywhere.
    if (m_JoystickMode != JoystickMode::Fixed && m_PointerIsInJoystickArea)
        m_PointerIsInJoystickArea = IsInsideTouchArea(e.position);
    if (!m_PointerIsInJoystickArea) {
        Release();
        return;
    }
    eng::RectTransform* ring = m_HandleBaseRectTransform.Get();
    if (!ring) return;
    eng::Vector2 half{ring->rect().width / 2.f, ring->rect().height / 2.f};
    eng::Vector2 local = (this->*m_JoystickInputDelegate)(e);
    float length = glm::length(local);
    // The limit is a circle with half the ring's width as its radius. With half 50 and an offset
    // of (100, 0), the rim point is (50, 0); Dynamic mode moves the ring by the remaining (50, 0)
    // and the horizontal axis reads 1.
    if (length > half.x) {
        eng::Vector2 direction = length > 1e-5f ? local / length : eng::Vector2{0.f};
        eng::Vector2 rim = direction * half;
        // The ring follows the finger so the knob stays on its rim.
        if (m_JoystickMode == JoystickMode::Dynamic)
            ring->SetAnchoredPosition(ring->anchoredPosition() + (local - rim));
        local = rim;
    }
    _inputLocalPosition = local;
    if (eng::RectTransform* knob = m_HandleRectTransform.Get()) knob->SetAnchoredPosition(local);
    // An offset of 30 on a half width of 50 gives 0.6. The zero check avoids a division by zero
    // when the ring has no size.
    _horizontal = half.x > 0.f ? RoundAxis(local.x / half.x) : 0.f;
    _vertical = half.y > 0.f ? RoundAxis(local.y / half.y) : 0.f;
}

void Joystick::OnPointerUp(eng::PointerEventData& /*e*/) {
    Release();
}

void Joystick::Release() {
    if (m_JoystickMode == JoystickMode::Float || m_JoystickMode == JoystickMode::Dynamic) {
        if (eng::RectTransform* ring = m_HandleBaseRectTransform.Get()) {
            ring->gameObject().SetActive(false);
            // Undoes the move made by a press or a Dynamic drag, so the ring is back at its origin
            // when it is next shown.
            ring->SetAnchoredPosition(m_OriginalPosition);
        }
    }
    ResetJoystick();
}

void Joystick::ResetJoystick() {
    if (eng::RectTransform* knob = m_HandleRectTransform.Get()) knob->SetAnchoredPosition({0.f, 0.f});
    _inputLocalPosition = eng::Vector2{0.f};
    _horizontal = 0.f;
    _vertical = 0.f;
}

void Joystick::Reflect(eng::FieldTable<Joystick>& f) {
    f.Add("m_JoystickMode", &Joystick::m_JoystickMode, JoystickMode::Fixed)
        .Add("m_HandleRectTransform", &Joystick::m_HandleRectTransform)
        .Add("m_HandleBaseRectTransform", &Joystick::m_HandleBaseRectTransform)
        .Add("m_JoystickTouchArea", &Joystick::m_JoystickTouchArea);
}

}  // namespace game
