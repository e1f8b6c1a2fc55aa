#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/framework/GameEnum.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"

namespace eng {
class AudioSource;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Interactable_SingleDoor;
class Task;

/// One illustrated prompt of the onboarding.
struct PromptData {
    /// Sprite name of the prompt's picture.
    std::string promptSprite;
    std::string promptTxt;

    static void Reflect(eng::FieldTable<PromptData>& f);
};

// clang-format off
#define GAME_TUTORIAL_STATES_VALUES(X) X(Prompts, 0) X(Joystick, 1) X(Transit, 2) X(Interact, 3)
// clang-format on
/// The stages of the first-run onboarding.
GAME_ENUM(TutorialStates, GAME_TUTORIAL_STATES_VALUES)

/// The first-run onboarding: typed prompts, a joystick hint that waits for the first touch, then day 1
/// starts with the bell, the HUD and the open door. Done once and saved as "OnBoardingDone".
class TutorialOnboarding : public eng::Behaviour {
public:
    static constexpr const char* kDoneKey = "OnBoardingDone";
    /// Seconds (real time) to type one prompt.
    static constexpr float kTypeSeconds = 2.5f;
    static constexpr float kFirstPromptDelay = 2.5f;
    static constexpr float kStartEventDelay = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHintDelay = 2.f;
    /// Game seconds from the drop point to the completion panel.
    static constexpr float kCompletePanelDelay = 5.35f;
    /// How far the last prompt's button reaches past each of its sides, so a tap anywhere presses it.
    static constexpr float kLastPromptHitPadding = 2000.f;

    std::vector<PromptData> promptsData;
    eng::Ref<eng::Transform> tutorialUIParent;
    eng::Ref<eng::SceneObject> promptContainer;
    eng::Ref<eng::Image> promptImage;
    eng::Ref<eng::Text> promptTxt;
    eng::Ref<eng::Button> nextPromptBtn;
    eng::Ref<eng::Text> buttonTxt;
    eng::Ref<eng::AudioSource> keystorkeAudio;
    eng::Ref<eng::SceneObject> movementTutObj;
    eng::Ref<eng::CanvasGroup> joystickCanvas;
    /// The joystick knob the hint wiggles.
    eng::Ref<eng::RectTransform> joystickHandle;
    eng::Ref<eng::SceneObject> lineToPoint;
    bool linePathEnabled = false;
    bool pathState = false;
    eng::Ref<eng::SceneObject> tasksCanvas;
    eng::Ref<eng::CanvasGroup> staticBtnsCanvas;
    eng::Ref<eng::SceneObject> cashIcon;
    eng::Ref<eng::SceneObject> shopBtn;
    eng::Ref<Interactable_SingleDoor> door;
    eng::Ref<eng::SceneObject> tutorialCompletePanel;
    /// The completion panel's button, bound to OnClickCloseTutorialCompletePanel.
    eng::Ref<eng::Button> completeTutorialBtn;
    eng::Ref<eng::SceneObject> targetParticle;
    TutorialStates currentState = TutorialStates::Prompts;

    bool IsTutorialCompleted() { return _isTutorialCompleted; }
    int earlyPromptIndex() const { return _earlyPromptIndex; }
    bool waitingInput() const { return _waitingInput; }

    void ChangeState(TutorialStates state);
    void StartTutorial();
    /// The prompt button: the next prompt, or the joystick stage after the last one.
    void OnClickImage();
    void OnTutorialComplete();

    // Scene-bound.
    void OnBabyDropPointInteraction();
    void OnClickCloseTutorialCompletePanel();
    void ShowPath();
    void HidePath();
    void PausePath();
    void ResumePath();

    static void Reflect(eng::FieldTable<TutorialOnboarding>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void HookHub(bool attach);
    void PromptStateEnter();
    void OnMovementStateEnter();
    void OnMovementStateExit();
    void OnTransitStateEnter();
    void ShowCompletePanel();
    void TypePrompt(int index);
    eng::Routine WaitForFirstTouch();
    // The onboarding's baby hooks: attached while it runs, nothing to do yet.
    void OnBabyPicked(ItemType) {}
    void OnBabyDrop(ItemType, InteractionTarget) {}
    void OnBabyTaskStarted(std::shared_ptr<Task>) {}

    int _earlyPromptIndex = 0;
    bool _isTutorialCompleted = false;
    bool _waitingInput = false;
    bool _waitingBabyInteraction = false;
    bool _hooksWhileRunning = false;
    eng::TweenHandle _txtAnimation;
    eng::TweenHandle _joystickLoop;
};

}  // namespace game
