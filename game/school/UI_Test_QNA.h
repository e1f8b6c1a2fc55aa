#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class Button;
class Camera;
class Canvas;
class GraphicRaycaster;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The class test's panel: the question card, taps on the class that choose the answering pupil, the
/// tick and cross for the written answer with its right-or-wrong tag, the progress bar, the bell and
/// double speed. The first two marks of a run are guided onto the cross and then the tick.
class UI_Test_QNA : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    /// How many marks are guided.
    static constexpr int kGuidedMarks = 2;

    eng::Ref<eng::RectTransform> question;
    eng::Ref<eng::Text> questionTxt;
    eng::Ref<eng::RectTransform> answer;
    eng::Ref<eng::Button> tickBtn;
    eng::Ref<eng::Button> crossBtn;
    /// Backdrop while a mark is awaited.
    eng::Ref<eng::SceneObject> overlay;
    /// Backdrop of the guided marks.
    eng::Ref<eng::SceneObject> tutorialOverlay;
    eng::Ref<eng::ParticleSystem> smile;
    eng::Ref<eng::ParticleSystem> sad;
    eng::Ref<eng::ParticleSystem> stars;
    eng::Ref<eng::SceneObject> goodMarking;
    eng::Ref<eng::SceneObject> tick;
    eng::Ref<eng::SceneObject> badMarking;
    eng::Ref<eng::SceneObject> cross;
    eng::Ref<eng::Image> fillBar;
    eng::Ref<eng::Image> bell;
    /// Shown while double speed is on.
    eng::Ref<eng::SceneObject> fastForwarded;
    /// The double-speed button.
    eng::Ref<eng::Button> fastForwardBtn;
    /// What a tap may hit in the classroom.
    int raycastLayer = -1;

    /// The test's camera, set by the test.
    eng::Ref<eng::Camera> cam;
    bool isCorrectAnswer = false;
    /// A pupil may be tapped.
    bool canAnswer = false;
    /// Marks given so far.
    int tutorialStep = 0;

    void ShowQuestion(const std::string& text);
    void EnableInput();
    void ShowAnswer(bool isCorrect);
    void UpdateFill(float value);
    void RingBell();
    /// Closes the panel; its close is reported once.
    void ClosePanel();
    void OnClickFastForward();
    void OnClickTrue();
    void OnClickFalse();
    void ShowTag(int index);
    void ShowTutorial(eng::Transform& target);
    void HideTutorital();
    void OnPointerClick(eng::PointerEventData& e) override;

    bool optionsPulsing() const { return optionsAnim.IsPlaying(); }
    bool guidedButtonRaised() const { return _tCanvas || _tRaycaster; }

    static void Reflect(eng::FieldTable<UI_Test_QNA>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildOptionsAnim();
    void Mark(bool grade);
    void SlideButtons(eng::Button* first, eng::Button* second, float x);
    void After(float seconds, std::function<void()> fn);

    eng::SequenceHandle optionsAnim;
    eng::Ref<eng::Canvas> _tCanvas;
    eng::Ref<eng::GraphicRaycaster> _tRaycaster;
    /// An answer is shown and not yet marked.
    bool _markDue = false;
    eng::Vector3 _badRest{0.f};
    bool _badRestKnown = false;
};

}  // namespace game
