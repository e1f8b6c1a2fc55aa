/*
 * Shows and hides the sharpening cards with scale tweens. ShowTest clears the feedback and arms
 * the tutorial card, which HideTutorial shrinks once per test. The feedback methods clear the
 * other cards, set their own to scale zero and hand it to Pop, which grows it, holds it, shrinks
 * it and switches it off. A missing card is skipped.
 */
#include "game/school/UI_PencilSharp.h"

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/school/PuzzleDutyParts.h"

namespace game {

namespace {
void PlayIf(const eng::Ref<eng::ParticleSystem>& p) {
    PuzzleDutyParts::Play(p);
}
}  // namespace

void UI_PencilSharp::ShowTest() {
    HideAllFeedbackInstant();
    // Without this reset the next HideTutorial would return at once and the card would stay up for
    // the whole test.
    _tutorialDismissed = false;
    ShowTutorial();
}

void UI_PencilSharp::ShowTutorial() {
    eng::SceneObject* card = tutorialPanel.Get();
    if (!card) return;
    // A shrink still running from HideTutorial would work against the growth and then switch the
    // card off.
    eng::Tween::Kill(card->transform());
    card->SetActive(true);
    card->transform().SetLocalScale(eng::Vector3{0.f});
    eng::DOScale(card->transform(), 1.f, kTutorialIn).SetEase(eng::Ease::OutBack);
}

void UI_PencilSharp::HideTutorial() {
    eng::SceneObject* card = tutorialPanel.Get();
    if (!card || _tutorialDismissed) return;
    // Set before the shrink starts, so more touches during its 0.25 s do not restart it.
    _tutorialDismissed = true;
    eng::Tween::Kill(card->transform());
    eng::Ref<eng::SceneObject> ref = card;
    // The card is switched off only at the end, since the shrink would not be seen on an inactive
    // object.
    eng::DOScale(card->transform(), 0.f, kTutorialOut).SetEase(eng::Ease::InBack).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

void UI_PencilSharp::HideInstant(const eng::Ref<eng::SceneObject>& panel) {
    eng::SceneObject* card = panel.Get();
    if (!card) return;
    eng::Tween::Kill(card->transform());
    // The scale is left wherever the killed tween had brought it; the showing methods set it to
    // zero before they grow the card.
    card->SetActive(false);
}

void UI_PencilSharp::HideAllFeedbackInstant() {
    HideInstant(sharpenedPanel);
    HideInstant(almostSharpenedPanel);
    HideInstant(destroyedPanel);
}

void UI_PencilSharp::Pop(eng::SceneObject& panel, float outSeconds) {
    eng::Ref<eng::SceneObject> ref = &panel;
    // Copied at the start, so a change of feedbackDuration during this showing affects only later
    // ones.
    const float hold = feedbackDuration;
    // The three stages are chained by callbacks. With the default hold of 1.5 s, an
    // almost-sharpened card takes 0.25 + 1.5 + 0.2 = 1.95 s from its first growth until it is
    // hidden.
    eng::DOScale(panel.transform(), 1.f, kCardIn)
        .SetEase(eng::Ease::OutBack)
        .OnComplete([ref, hold, outSeconds] {
            // The shrink belongs to this showing; a later showing of the same card does not cancel it.
            eng::Tween::DelayedCall(hold, [ref, outSeconds] {
                // The card may have been destroyed during the hold, and again during the shrink,
                // so both callbacks check it.
                if (!ref) return;
                eng::DOScale(ref->transform(), 0.f, outSeconds).SetEase(eng::Ease::InBack).OnComplete([ref] {
                    if (ref) ref->SetActive(false);
                });
            }).SetTarget(*ref);
        });
}

void UI_PencilSharp::ShowFeedback(const eng::Ref<eng::SceneObject>& panel) {
    eng::SceneObject* card = panel.Get();
    if (!card) return;
    // This clears the requested card too, so a repeated result starts its pop again from zero.
    HideAllFeedbackInstant();
    card->SetActive(true);
    card->transform().SetLocalScale(eng::Vector3{0.f});
    Pop(*card, kCardOut);
}

void UI_PencilSharp::ShowSharpened() {
    // Only the other two cards are hidden; this one, if already up, stays active and is restarted
    // by the kill and the zero scale below.
    HideInstant(almostSharpenedPanel);
    HideInstant(destroyedPanel);
    eng::SceneObject* card = sharpenedPanel.Get();
    if (!card) return;
    card->SetActive(true);
    eng::Tween::Kill(card->transform());
    card->transform().SetLocalScale(eng::Vector3{0.f});
    PlayIf(perfectParticle);
    Pop(*card, kSharpenedOut);
}

void UI_PencilSharp::ShowAlmostSharpened() {
    ShowFeedback(almostSharpenedPanel);
}

void UI_PencilSharp::ShowDestroyed() {
    ShowFeedback(destroyedPanel);
    // Plays even when the card is missing, whereas the perfect effect is skipped together with its
    // card.
    PlayIf(destroyedParticle);
}

void UI_PencilSharp::PlayCompletionParticle() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::TaskDone, 1.f);
    PlayIf(completionParticle);
}

void UI_PencilSharp::Close() {
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_PencilSharp::Reflect(eng::FieldTable<UI_PencilSharp>& f) {
    f.Add("tutorialPanel", &UI_PencilSharp::tutorialPanel)
        .Add("sharpenedPanel", &UI_PencilSharp::sharpenedPanel)
        .Add("almostSharpenedPanel", &UI_PencilSharp::almostSharpenedPanel)
        .Add("destroyedPanel", &UI_PencilSharp::destroyedPanel)
        .Add("feedbackDuration", &UI_PencilSharp::feedbackDuration, 1.5f)
        .Add("perfectParticle", &UI_PencilSharp::perfectParticle)
        .Add("destroyedParticle", &UI_PencilSharp::destroyedParticle)
        .Add("completionParticle", &UI_PencilSharp::completionParticle);
}

}  // namespace game
