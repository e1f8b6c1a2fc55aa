#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/school/TouchLookAround.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The noise-patrol panel: the viewfinder over the player's finger look, the capture button while a noisy
/// pupil is in view, the photo flash, and the catch bar with its tag and bell.
class UI_NoisePatrol : public eng::Behaviour {
public:
    static constexpr float kFlashSeconds = 0.25f;

    eng::Ref<eng::RectTransform> caughtTag;
    eng::Ref<eng::Text> caughtTxt;
    eng::Ref<eng::Image> fillBar;
    eng::Ref<eng::RectTransform> bell;
    eng::Ref<eng::Image> flashImage;
    eng::Ref<eng::Button> interactionBtn;
    eng::Ref<eng::SceneObject> cameraView;
    eng::Ref<eng::SceneObject> guideline;
    eng::Ref<eng::SceneObject> tutorial;
    eng::Ref<eng::Image> crosshair;
    float targetCatches = 3.f;
    float caughtCount = 0.f;
    /// Set from the capture until the flash has faded: fingers are not read.
    bool movementLocked = false;

    TouchLookAround& look() { return _look; }
    bool bellRang() const { return _bellRang; }

    void ShowInteraction();
    void HideInteraction();
    void ShowCameraView(bool on);
    void Flash();
    void ShowTag();
    void ClosePanel();
    void OnClickCapture();

    static void Reflect(eng::FieldTable<UI_NoisePatrol>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    TouchLookAround _look;
    bool _bellRang = false;
    bool _closing = false;
};

}  // namespace game
