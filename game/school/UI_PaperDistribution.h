#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class Button;
class Camera;
class Image;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The paper-handing panel: each swipe over it throws the next paper where the swipe ended; then the
/// writing timer runs and the close button rings the bell.
class UI_PaperDistribution : public eng::Behaviour,
                             public eng::IPointerDownHandler,
                             public eng::IPointerUpHandler {
public:
    static constexpr float kRayLength = 100.f;

    eng::Ref<eng::SceneObject> header;
    eng::Ref<eng::SceneObject> tutorial;
    eng::Ref<eng::SceneObject> fillBar;
    eng::Ref<eng::SceneObject> timer;
    eng::Ref<eng::ParticleSystem> happyFace;
    eng::Ref<eng::ParticleSystem> stars;
    eng::Ref<eng::Image> fill;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Transform> closeTxt;
    float minThreshold = 0.1f;
    /// Set by the task object: the view the swipes are cast from.
    eng::Ref<eng::Camera> cam;
    eng::Vector2 downPos{0.f};
    eng::Vector3 lastHit{0.f};
    bool hasRay = false;

    /// Whether a press at `down` released at `up` is a swipe on a panel of `size`: its travel, as a
    /// fraction of the panel on each axis (clamped to -1..1), reaches `threshold`; the direction is free.
    static bool IsSwipe(eng::Vector2 down, eng::Vector2 up, eng::Vector2 size, float threshold);

    void ShowEmoji();
    /// The writing time: the bar fills over `duration`, then `onComplete` runs and the close button is
    /// offered.
    void StartTest(float duration, std::function<void()> onComplete);
    /// The close button's action.
    void FinishTest();
    void Close();

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    /// A release at a screen point, as the pointer event gives it.
    void ReleaseAt(eng::Vector2 screen);

    static void Reflect(eng::FieldTable<UI_PaperDistribution>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Vector2 PanelSize() const;
};

}  // namespace game
