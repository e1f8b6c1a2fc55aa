#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class ParticleSystem;
class RectTransform;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The pet washing panel: the progress bar, the pointer where the water lands and the star at the end.
class UI_PetWashing : public eng::Behaviour {
public:
    static constexpr float kFillSeconds = 0.25f;
    static constexpr float kStarSeconds = 0.25f;
    /// The share of the way the pointer moves toward the water at each call, which smooths it.
    static constexpr float kPointerFollow = 0.3f;

    eng::Ref<eng::RectTransform> mainRect;
    eng::Ref<eng::Image> fillbar;
    eng::Ref<eng::Transform> star;
    eng::Ref<eng::ParticleSystem> stars;
    eng::Ref<eng::Image> pointer;

    void UpdateProgress(float val);
    void Finish();
    void ClosePanel();
    /// Moves the pointer toward a viewport point (0..1 from the bottom-left).
    void SetPointer3D(eng::Vector2 point);
    void SetPointerColor(eng::Color c);
    /// The panel's size in units of the 1920 x 1080 reference canvas.
    eng::Vector2 GetEffectiveCanvasResolution() const;

    static void Reflect(eng::FieldTable<UI_PetWashing>& f);

private:
    bool _closed = false;
};

}  // namespace game
