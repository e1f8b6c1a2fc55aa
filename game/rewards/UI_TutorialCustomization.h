#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/framework/Singleton.h"

namespace eng {
class Button;
class Camera;
class Canvas;
class GraphicRaycaster;
class Image;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The guided first visit to the customisation panel: a dark overlay, a highlight and a rocking hand
/// that lead from the HUD's button to a tab, to an item made free for the run, and to the close
/// button. The panel and its manager call the hooks; finishing it once is saved.
class UI_TutorialCustomization : public Singleton<UI_TutorialCustomization> {
public:
    static constexpr const char* TemplateName = "UI_TutorialCustomization";
    static constexpr const char* PrefKey = "Tutorial_Customization";
    static constexpr float kOverlayAlpha = 0.65f;
    /// Depth before the UI camera at which targets are placed on the overlay.
    static constexpr float kOverlayDepth = 0.35f;

    eng::Ref<eng::Image> _overlay;
    eng::Ref<eng::Transform> _mask;
    eng::Ref<eng::Transform> _handPointer;
    eng::Ref<eng::Transform> _handPointerIcon;
    eng::Ref<eng::Transform> _placeholder;
    eng::Ref<eng::Canvas> _canvas;
    eng::Ref<eng::Camera> _camera;
    eng::Vector3 _nextMaskPosition{0.f};
    bool _moveNext = false;
    eng::Ref<eng::Button> _lastHighlightedButton;
    eng::Ref<eng::GraphicRaycaster> _buttonGraphicRaycaster;

    /// The tutorial has not been finished yet (the preference is 0 or absent).
    static bool CanShow();
    static void SetCanShow(bool value);
    /// An instance exists and the tutorial has not been finished.
    static bool CanShowIncludingInstance();

    void Open();
    void MoveNext() { _moveNext = true; }
    /// Aims at `position` (a world point the UI camera sees) and advances once `delay` real seconds pass.
    void MoveNext(float delay, eng::Vector3 position);
    /// Aims at the middle of `target` (a UI element's rectangle, or the transform's position).
    void MoveNext(float delay, const eng::Transform& target);
    /// Lifts the button above the overlay; it takes touches once a step points at it.
    void AddOverriddenCanvas(eng::Button* button);
    /// Skips to the end phase, which alone takes the next advance.
    void AbortTutorial();

    static void Reflect(eng::FieldTable<UI_TutorialCustomization>& f);

protected:
    void OnDestroy() override;

private:
    void Show();
    void Close();
    void Hide();
    void HideTemp();
    void ShowTemp(float delay, std::function<void()> onComplete);
    void EndTutorial();
    void RemoveOverriddenCanvas(eng::Button* button);
    void SetGraphicRaycaster(bool on);
    void MoveTo(eng::Vector3 position, bool instant);
    void ScaleTo(float scale);
    void PointerMoveTo(eng::Vector3 position, bool instant);
    void PointAnim();
    void SetOverlayAlpha(float alpha);
    /// One pointing step: its design event and sound, the highlight's size and the pointer's offset.
    void PointStep(const char* designEvent, int sound, float scale, eng::Vector3 pointerOffset,
                   bool animated);
    eng::Routine Tutorial();
    eng::Routine EndPhaseTutorial();
    eng::Routine WaitForMoveNext();

    eng::RoutineHandle _tutorialRoutine;
    eng::RoutineHandle _endPhaseRoutine;
    bool _endPhaseStarted = false;
    eng::TweenHandle _pointTween;
    eng::TweenHandle _maskScaleTween;
    eng::TweenHandle _maskPositionTween;
    eng::TweenHandle _pointerPositionTween;
    eng::SequenceHandle _hideSequence;
    eng::SequenceHandle _showSequence;
};

}  // namespace game
