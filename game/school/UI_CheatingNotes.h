#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class Camera;
class Image;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The room-inspection panel: a tap on a note through the inspection camera takes it, at most one every
/// 3 s; the bar counts the notes found and the star and confetti come with the last.
class UI_CheatingNotes : public eng::Behaviour, public eng::IPointerDownHandler {
public:
    static constexpr float kTapCooldown = 3.f;
    static constexpr float kRayDistance = 100.f;

    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::ParticleSystem> particles;
    eng::Ref<eng::ParticleSystem> confettiVfx;
    eng::Ref<eng::Image> fillbar;
    eng::Ref<eng::Transform> star;
    int raycastLayer = 0;
    float notesCollected = 0.f;
    /// The notes of this inspection; the bar's whole.
    float notesTotal = 5.f;
    bool canInspect = true;

    /// A tap at a screen point.
    void TapAt(eng::Vector2 screen);
    void OnPointerDown(eng::PointerEventData& e) override;
    void Close();

    static void Reflect(eng::FieldTable<UI_CheatingNotes>& f);

private:
    void Filled();
};

}  // namespace game
