/*
 * Steps through a list of true-or-false statements, with `currentQuestion` as the position. A
 * wrong mark flashes the cross and keeps the statement; a right one sets `_waiting`, shows the
 * tick and, after a delay, has `LoadNextQuestion` shrink the old statement and grow the next, or
 * finish after the last. Enabling pauses game time and hides the waypoints and the banner, and
 * disabling undoes all three. Tweens started with `SetUpdate(true)` keep moving during that pause.
 */
#include "game/household/UI_TestCheck.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
constexpr float kStatementShrunk = 0.5f;
constexpr float kStatementSeconds = 0.2f;
// Both the size the cross shrinks to before it is hidden and the size the tick grows from.
constexpr float kIconSmall = 0.2f;
constexpr float kCrossHold = 0.75f;
constexpr float kCrossShrinkSeconds = 0.25f;
constexpr float kTickGrowSeconds = 0.3f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}

// Shows the statement and lets it grow from half size.
void GrowIn(eng::SceneObject& statement) {
    eng::Transform& t = statement.transform();
    // A shrink or grow still running on this statement would fight the new scale.
    eng::Tween::Kill(t);
    statement.SetActive(true);
    t.SetLocalScale(eng::Vector3{kStatementShrunk});
    eng::DOScale(t, 1.f, kStatementSeconds).SetUpdate(true).SetTarget(t);
}
}  // namespace

void UI_TestCheck::QuestionData::Reflect(eng::FieldTable<QuestionData>& f) {
    f.Add("obj", &QuestionData::obj).Add("answer", &QuestionData::answer, false);
}

// A question without an object still takes its turn: nothing is shown for it, but it has to be
// marked right like the others.
void UI_TestCheck::Awake() {
    for (size_t i = 0; i < questions.size(); ++i)
        if (!questions[i].obj)
            eng::Log::Warning("{}: questions[{}] has no statement to show; it is passed over blank",
                              transform().Path(), i);
}

void UI_TestCheck::OnEnable() {
    eng::WaypointIndicator::HideAll();
    EventManager::Game::PauseTimeScale.Raise();
    if (eng::Button* b = trueBtn.Get()) b->onClick.AddListener(this, &UI_TestCheck::MarkTrue);
    if (eng::Button* b = falseBtn.Get()) b->onClick.AddListener(this, &UI_TestCheck::MarkFalse);
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->HideBannerAd();
}

// Listeners are removed one by one, so those that others put on the two buttons survive.
void UI_TestCheck::OnDisable() {
    if (eng::Button* b = trueBtn.Get()) b->onClick.RemoveListener(this, &UI_TestCheck::MarkTrue);
    if (eng::Button* b = falseBtn.Get()) b->onClick.RemoveListener(this, &UI_TestCheck::MarkFalse);
    // Reported before the resume, which goes ahead only with no panel open.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.Raise();
    EventManager::Game::ResumeTimeScale.Raise();
    eng::WaypointIndicator::ShowAll();
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->UnHideBannerAd();
}

// Shows the current statement but hides none, so the others have to start inactive. With an empty
// list nothing appears and `MarkQuestion` ignores every mark.
void UI_TestCheck::Start() {
    if (currentQuestion < 0 || currentQuestion >= static_cast<int>(questions.size())) return;
    if (eng::SceneObject* shown = questions[static_cast<size_t>(currentQuestion)].obj.Get()) GrowIn(*shown);
}

// Marks are ignored during the wait after a right answer, after the finish, and when
// `currentQuestion` lies outside the list. A wrong mark blocks nothing, so the player can try
// again at once.
void UI_TestCheck::MarkQuestion(bool value) {
    if (_waiting || _finished) return;
    if (currentQuestion < 0 || currentQuestion >= static_cast<int>(questions.size())) return;
    if (value != questions[static_cast<size_t>(currentQuestion)].answer) {
        Show(tickIcon, false);
        eng::SceneObject* cross = crossIcon.Get();
        EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Warning);
        if (!cross) return;
        eng::Transform& t = cross->transform();
        // A second wrong mark may come while the cross is still shrinking. Killing that sequence
        // and resetting the scale to 1 restarts the full second: 0.75 s held, then 0.25 s of
        // shrinking.
        eng::Tween::Kill(t);
        cross->SetActive(true);
        t.SetLocalScale(eng::Vector3{1.f});
        eng::Ref<eng::SceneObject> ref = cross;
        eng::Tween::Sequence()
            .AppendInterval(kCrossHold)
            .Append(eng::DOScale(t, kIconSmall, kCrossShrinkSeconds))
            .AppendCallback([ref] { Show(ref, false); })
            .SetUpdate(true)
            .SetTarget(t);
        return;
    }
    _waiting = true;
    SetButtons(false);
    if (eng::SceneObject* cross = crossIcon.Get()) {
        // The cross of an earlier wrong mark may still be on screen and must not show beside the
        // tick.
        eng::Tween::Kill(cross->transform());
        cross->SetActive(false);
    }
    if (eng::SceneObject* tick = tickIcon.Get()) {
        eng::Transform& t = tick->transform();
        eng::Tween::Kill(t);
        tick->SetActive(true);
        t.SetLocalScale(eng::Vector3{kIconSmall});
        eng::DOScale(t, 1.f, kTickGrowSeconds).SetUpdate(true).SetTarget(t);
    }
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ActionPerformed, 1.f);
    eng::Ref<UI_TestCheck> self = this;
    eng::Tween::DelayedCall(kNextAfter, [self] {
        if (!self) return;
        self->_waiting = false;
        // Has to come before `LoadNextQuestion`: on the last question that call ends in
        // `FinishGame`, which turns the buttons off for good.
        self->SetButtons(true);
        self->LoadNextQuestion();
        Show(self->tickIcon, false);
    }).SetTarget(*this);
}

void UI_TestCheck::LoadNextQuestion() {
    // With three questions, index 2 gives 3 >= 3 and finishes; index 1 goes on to the next.
    if (currentQuestion + 1 >= static_cast<int>(questions.size())) {
        FinishGame();
        return;
    }
    eng::Ref<UI_TestCheck> self = this;
    // Runs after the shrink, so it looks the statements up again through the panel instead of
    // keeping pointers. The old one is hidden before the index moves, since the index is what
    // finds it.
    auto next = [self] {
        if (!self) return;
        if (eng::SceneObject* old = self->questions[static_cast<size_t>(self->currentQuestion)].obj.Get())
            old->SetActive(false);
        ++self->currentQuestion;
        if (eng::SceneObject* shown = self->questions[static_cast<size_t>(self->currentQuestion)].obj.Get())
            GrowIn(*shown);
    };
    eng::SceneObject* shown = questions[static_cast<size_t>(currentQuestion)].obj.Get();
    // With nothing to shrink there is no animation to wait for, so the next statement comes at
    // once.
    if (!shown) return next();
    eng::Transform& t = shown->transform();
    eng::Tween::Kill(t);
    eng::Tween::Sequence()
        .Append(eng::DOScale(t, kStatementShrunk, kStatementSeconds))
        .AppendCallback(next)
        .SetUpdate(true)
        .SetTarget(*this);
}

void UI_TestCheck::FinishGame() {
    if (_finished) return;
    // Set before the callback, so marks or a second finish coming from inside it do nothing.
    _finished = true;
    SetButtons(false);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::TaskDone, 1.f);
    eng::WaypointIndicator::ShowAll();
    // Taken first: the callback may open or close other panels.
    auto done = std::move(onComplete);
    // A moved-from function is left in an unspecified state; clearing it makes sure it is empty.
    onComplete = nullptr;
    if (done) done();
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_TestCheck::SetButtons(bool interactable) {
    if (eng::Button* b = trueBtn.Get()) b->SetInteractable(interactable);
    if (eng::Button* b = falseBtn.Get()) b->SetInteractable(interactable);
}

void UI_TestCheck::Reflect(eng::FieldTable<UI_TestCheck>& f) {
    f.Add("questions", &UI_TestCheck::questions)
        .Add("trueBtn", &UI_TestCheck::trueBtn)
        .Add("falseBtn", &UI_TestCheck::falseBtn)
        .Add("tickIcon", &UI_TestCheck::tickIcon)
        .Add("crossIcon", &UI_TestCheck::crossIcon);
}

}  // namespace game
