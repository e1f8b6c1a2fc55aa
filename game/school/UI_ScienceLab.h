#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class Camera;
class Image;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractableScienceLab;

/// The lab panel: a tap picks the flask to pour next, holding anywhere pours it, letting go pauses.
class UI_ScienceLab : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    /// Steps: 0 wait for blue, 1 blue pouring, 2 wait for orange, 3 orange pouring, 4 reaction.
    enum Step : int { WaitBlue = 0, PourBlue = 1, WaitOrange = 2, PourOrange = 3, Reaction = 4 };

    static constexpr float kPourRate = 0.1f;
    static constexpr float kRayDistance = 100.f;

    eng::Ref<InteractableScienceLab> _lab;
    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::SceneObject> fillBar;
    eng::Ref<eng::Image> fill;
    eng::Ref<eng::SceneObject> holdToFill;
    int raycastLayer = 0;
    int sequenceStep = WaitBlue;
    bool isFlaskHeld = false;
    float _progress = 0.f;

    void Init(InteractableScienceLab& lab, eng::Camera& camera);
    /// A tap at a screen point: the expected flask is picked.
    void TapAt(eng::Vector2 screen);
    /// One physics step of holding the finger down.
    void Hold(float dt);
    /// The finger lifted (or the pour reached its limit).
    void Release();
    void Close();

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

    static void Reflect(eng::FieldTable<UI_ScienceLab>& f);

protected:
    void FixedUpdate() override;

private:
    void PointAt(const eng::Ref<eng::SceneObject>& flask);
};

}  // namespace game
