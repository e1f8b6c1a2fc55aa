/*
 * Declares the stick that other code polls: input handlers write the axes and the local position,
 * and the getters return the last stored values without recomputing them. The mode selects both
 * how the ring behaves and which offset method the drag handler calls. Switching it at run time
 * takes two steps, SetMode and then OnChangeSettings.
 */
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "game/player/PlayerEnums.h"

namespace eng {
class Canvas;
class Image;
class RectTransform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The on-screen movement stick. Axes are -1..1 with three decimals; the ring's size is the knob's travel.
class Joystick : public eng::Behaviour,
                 public eng::IPointerDownHandler,
                 public eng::IDragHandler,
                 public eng::IPointerUpHandler {
public:
    JoystickMode m_JoystickMode = JoystickMode::Fixed;
    eng::Ref<eng::RectTransform> m_HandleRectTransform;
    // Its width and height set the knob's reach, and its anchored position is the reference point
    // in all modes but FixedFloating.
    eng::Ref<eng::RectTransform> m_HandleBaseRectTransform;
    eng::Ref<eng::RectTransform> m_JoystickTouchArea;

    float Horizontal() const { return _horizontal; }
    float Vertical() const { return _vertical; }
    eng::Vector2 InputLocalPosition() const { return _inputLocalPosition; }
    // Set by a press and cleared by a drag outside the touch area.
    bool pointerIsInJoystickArea() const { return m_PointerIsInJoystickArea; }
    eng::Vector2 touchAreaMinPosition() const { return m_JoystickTouchAreaMinPosition; }
    eng::Vector2 touchAreaMaxPosition() const { return m_JoystickTouchAreaMaxPosition; }

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    /// Knob centred, axes 0.
    void ResetJoystick();
    /// Stores modes 0 to 3; takes effect at the next OnChangeSettings.
    void SetMode(int mode);
    void OnChangeSettings();

    static void Reflect(eng::FieldTable<Joystick>& f);

protected:
    void Start() override;

private:
    using Placement = eng::Vector2 (Joystick::*)(const eng::PointerEventData&) const;
    eng::Vector2 OffsetFromRing(const eng::PointerEventData& e) const;
    eng::Vector2 OffsetFromPress(const eng::PointerEventData& e) const;
    bool IsInsideTouchArea(eng::Vector2 pointer) const;
    void ShowRingAtOrigin();
    void Release();
    float ScaleFactor() const;

    // Starts with a valid target, so a drag that comes before OnChangeSettings still has a method
    // to call.
    Placement m_JoystickInputDelegate = &Joystick::OffsetFromRing;
    eng::Ref<eng::Image> m_JoystickTouchAreaImage;
    // Both corners include the canvas scale and are computed once, in Start.
    eng::Vector2 m_JoystickTouchAreaMinPosition{0.f};
    eng::Vector2 m_JoystickTouchAreaMaxPosition{0.f};
    eng::Vector2 m_OriginalPosition{0.f};
    // Pointer position at the press, without the canvas scale removed; used in FixedFloating mode
    // only.
    eng::Vector2 m_FixedFloatPivot{0.f};
    float m_ScreenHeight;
    bool m_PointerIsInJoystickArea = false;
    eng::Ref<eng::Canvas> m_Canvas;
    float _horizontal = 0.f;
    float _vertical = 0.f;
    // Knob offset after limiting, in canvas units; the axes are this divided by half the ring's
    // size.
    eng::Vector2 _inputLocalPosition{0.f};

public:
    Joystick();
};

}  // namespace game
