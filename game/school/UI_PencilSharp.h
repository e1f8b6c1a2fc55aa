#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The sharpeners' panel: a tutorial card that goes at the first touch, three feedback cards popped in
/// for a while, and the completion effect. Every card is optional.
class UI_PencilSharp : public eng::Behaviour {
public:
    static constexpr float kTutorialIn = 0.4f;
    static constexpr float kTutorialOut = 0.25f;
    static constexpr float kCardIn = 0.25f;
    static constexpr float kCardOut = 0.2f;
    static constexpr float kSharpenedOut = 0.25f;

    eng::Ref<eng::SceneObject> tutorialPanel;
    eng::Ref<eng::SceneObject> sharpenedPanel;
    eng::Ref<eng::SceneObject> almostSharpenedPanel;
    eng::Ref<eng::SceneObject> destroyedPanel;
    float feedbackDuration = 1.5f;
    bool _tutorialDismissed = false;
    eng::Ref<eng::ParticleSystem> perfectParticle;
    eng::Ref<eng::ParticleSystem> destroyedParticle;
    eng::Ref<eng::ParticleSystem> completionParticle;

    /// A new test: the feedback cleared and the tutorial card armed and shown.
    void ShowTest();
    void ShowTutorial();
    /// Once per test.
    void HideTutorial();
    void ShowSharpened();
    void ShowAlmostSharpened();
    void ShowDestroyed();
    void ShowFeedback(const eng::Ref<eng::SceneObject>& panel);
    void HideAllFeedbackInstant();
    void HideInstant(const eng::Ref<eng::SceneObject>& panel);
    void PlayCompletionParticle();
    void Close();

    static void Reflect(eng::FieldTable<UI_PencilSharp>& f);

private:
    /// Grows `panel` from 0, then after `feedbackDuration` shrinks it over `outSeconds` and hides it.
    void Pop(eng::SceneObject& panel, float outSeconds);
};

}  // namespace game
