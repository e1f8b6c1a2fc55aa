/*
 * Runs a sheet of questions from display to grading. ShowTest sets up the boxes and starts a
 * countdown to the auto-mark button; marks, drawn or bought through MarkAll, are noticed through
 * DrawingArea's static event. Once no shown box is unmarked, OnQuestionMarked grades the sheet,
 * shows the grade and shrinks the picture, after which SheetDone reports the percentages and
 * clears the boxes. `selectedTest` ties these steps together: it picks the answers to judge
 * against, so it must match the sheet on show.
 */
#include "game/school/UI_DrawNCheck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/school/DrawingArea.h"
#include "game/school/InteractableDrawTest.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
constexpr float kFadeInSeconds = 0.5f;
constexpr float kSheetShrunk = 0.7f;
constexpr float kSheetGrowSeconds = 0.5f;
constexpr float kSheetShrinkAfter = 2.f;
constexpr float kSheetShrinkSeconds = 0.5f;
constexpr float kToastSeconds = 1.5f;
constexpr float kGradeSeconds = 0.25f;
constexpr float kGradeHold = 1.f;
// A grade pops for 0.25 + 1 + 0.25 = 1.5 s, so the tag starts just as the grade has gone.
constexpr float kTagAfter = 1.5f;
constexpr float kTagSwing = 75.f;
constexpr float kTagSwingSeconds = 0.3f;
constexpr float kPerfectInSeconds = 0.25f;
constexpr float kPerfectOutSeconds = 0.5f;
constexpr int kMaxGrade = 3;

// Stops the tweens on the transform before starting a new pop, and sets scale 0 so that nothing
// shows during the delay. It ends at scale 0 too, ready for reuse.
void PopInOut(eng::Transform& t, float delay, float growSeconds, float hold) {
    eng::Tween::Kill(t);
    t.SetLocalScale(eng::Vector3{0.f});
    eng::Tween::Sequence()
        .AppendInterval(delay)
        .Append(eng::DOScale(t, 1.f, growSeconds))
        .AppendInterval(hold)
        .Append(eng::DOScale(t, 0.f, kGradeSeconds))
        .SetTarget(t);
}

// An index outside the list gives null, which lets callers skip a picture that was not set up.
eng::Transform* At(const std::vector<eng::Ref<eng::Transform>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}
}  // namespace

int UI_DrawNCheck::Grade(float markingPercent) {
    // One grade per 25 percent: 60 gives 2.4, so 2; 80 gives 3.2, so 3; 100 gives 4 and is clamped
    // to 3.
    return std::clamp(static_cast<int>(std::floor(markingPercent * 0.04f)), 0, kMaxGrade);
}

UI_DrawNCheck::Tally UI_DrawNCheck::Count(const std::vector<DrawState>& marks,
                                          const std::vector<DrawState>& answers) {
    Tally t;
    // Returns early because the percentages divide by the number of answers.
    if (answers.empty()) return t;
    int right = 0, ticks = 0;
    // Stops at the shorter list, while the division below uses the answers: a missing mark counts
    // as wrong and a surplus mark is ignored.
    for (size_t i = 0; i < marks.size() && i < answers.size(); ++i) {
        if (marks[i] == answers[i]) ++right;
        if (marks[i] == DrawState::True) ++ticks;
    }
    const float n = static_cast<float>(answers.size());
    t.markingPercent = 100.f * static_cast<float>(right) / n;
    // Counts ticks whether right or not. With 4 answers, 3 right marks and 1 tick, the results are
    // 75 and 25.
    t.tickPercent = 100.f * static_cast<float>(ticks) / n;
    return t;
}

// What is attached, hidden or added here is undone in OnDisable; keep the two in step, since the
// event is static and outlives the panel.
void UI_DrawNCheck::OnEnable() {
    DrawingArea::onQuestionMarked.Attach(this, &UI_DrawNCheck::OnQuestionMarked);
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->HideBannerAd();
    if (eng::Button* b = autoMarkBtn.Get()) b->onClick.AddListener(this, &UI_DrawNCheck::MarkAll);
}

void UI_DrawNCheck::Start() {
    if (eng::CanvasGroup* g = canvasGroup.Get()) eng::DOFade(*g, 1.f, kFadeInSeconds).SetTarget(*g);
}

void UI_DrawNCheck::OnDisable() {
    DrawingArea::onQuestionMarked.Detach(this, &UI_DrawNCheck::OnQuestionMarked);
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->UnHideBannerAd();
    if (eng::Button* b = autoMarkBtn.Get()) b->onClick.RemoveListeners(this);
}

int UI_DrawNCheck::testCountTotal() const {
    // A null `data` counts as no sheets, which makes ShowNextTest and ShowTest return without a
    // change.
    return data ? static_cast<int>(data->allTests.size()) : 0;
}

void UI_DrawNCheck::ShowNextTest() {
    const int n = testCountTotal();
    if (n == 0) return;
    // Wraps around: with 3 sheets, 2 is followed by 0. The test for 0 above also protects the
    // modulo.
    ShowTest((selectedTest + 1) % n);
}

void UI_DrawNCheck::SetAutoMark(bool on) {
    if (eng::Button* b = autoMarkBtn.Get()) b->SetInteractable(on);
}

void UI_DrawNCheck::ShowTest(int id) {
    if (!data || id < 0 || id >= testCountTotal()) return;
    const DrawTest& sheet = data->allTests[static_cast<size_t>(id)];
    // The picture was shrunk to 0 after the previous sheet, so it grows back from 0.7; one already
    // at full size is left alone.
    if (eng::Image* pic = test.Get(); pic && pic->transform().localScale().x != 1.f) {
        eng::Transform& t = pic->transform();
        t.SetLocalScale(eng::Vector3{kSheetShrunk});
        eng::DOScale(t, 1.f, kSheetGrowSeconds).SetTarget(t);
    }
    // The button stays off until the countdown below has drained the fill, so each sheet gives the
    // player time to mark by hand first.
    SetAutoMark(false);
    if (eng::Image* fill = timerFill.Get()) {
        // A countdown left from the previous sheet would otherwise run against the new one and
        // could enable the button early.
        eng::Tween::Kill(*fill);
        fill->SetFillAmount(1.f);
        eng::Ref<UI_DrawNCheck> self = this;
        eng::DOFillAmount(*fill, 0.f, kAutoMarkAfter).SetTarget(*fill).OnComplete([self] {
            if (self) self->SetAutoMark(true);
        });
    }
    // The counter follows the sheet now on show, whichever way it was chosen.
    selectedTest = id;
    if (eng::Text* count = testCount.Get())
        count->SetText(std::to_string(selectedTest + 1) + "/" + std::to_string(testCountTotal()));
    if (eng::Image* pic = test.Get()) pic->SetSpriteName(sheet.sprite);
    // The camera is asked for through an event; with no handler, or no value returned, the boxes
    // get null.
    eng::Camera* cam = EventManager::UI::GetUICamera.HasHandlers()
                           ? EventManager::UI::GetUICamera.Raise().value_or(nullptr)
                           : nullptr;
    // Created at the first sheet and then shared by the boxes, so later sheets make no new
    // material.
    if (!_lineMaterial) _lineMaterial = std::make_shared<eng::Material>("Sprites/Default");
    for (size_t i = 0; i < questions.size(); ++i) {
        DrawingArea* box = questions[i].Get();
        if (!box) continue;
        // Box i takes answer i. A sheet with 3 answers and 5 boxes uses the first 3 and hides the
        // other 2.
        if (i < sheet.question.size()) {
            // The old drawing goes before Init gives the box its new answer.
            box->ClearSafely();
            box->gameObject().SetActive(true);
            box->lineMaterial = _lineMaterial;
            box->Init(sheet.question[i], cam);
        } else {
            box->gameObject().SetActive(false);
        }
    }
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Notification, 1.f);
}

// Keeps the order of `questions`, which OnQuestionMarked needs to pair marks with answers by
// index. Activity is tested through the hierarchy, so an inactive parent empties the list.
std::vector<DrawingArea*> UI_DrawNCheck::ShownBoxes() const {
    std::vector<DrawingArea*> shown;
    for (const auto& q : questions)
        if (DrawingArea* box = q.Get(); box && box->gameObject().activeInHierarchy()) shown.push_back(box);
    return shown;
}

void UI_DrawNCheck::MarkAll() {
    if (UserPrefs::totalCash() < kAutoMarkPrice) {
        if (Toast* toast = Toast::current()) toast->Show("Out Of Cash", kToastSeconds, false);
        return;
    }
    // The price is taken once for the whole sheet, before the first box is marked.
    EventManager::Economy::ConsumeCash.Raise(kAutoMarkPrice, eng::Vector3{0.f}, nullptr, CanvasType::Overlay);
    // Blocks a second purchase while the boxes are still being marked.
    SetAutoMark(false);
    const std::vector<DrawingArea*> shown = ShownBoxes();
    for (size_t i = 0; i < shown.size(); ++i) {
        // Held as a ref because the box may be destroyed before its delayed call comes.
        eng::Ref<DrawingArea> box = shown[i];
        // The boxes follow one another: the first has a delay of 0, the third of two steps. Boxes
        // the player has already marked are included.
        eng::Tween::DelayedCall(static_cast<float>(i) * kAutoMarkStep, [box] {
            if (box) box->AutoMark();
        }).SetTarget(*this);
    }
}

void UI_DrawNCheck::OnQuestionMarked() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Click, 1.f);
    if (!data || selectedTest < 0 || selectedTest >= testCountTotal()) return;
    const std::vector<DrawingArea*> shown = ShownBoxes();
    // The event comes once per mark, so grading waits here until the last shown box has one.
    if (std::ranges::any_of(shown, [](DrawingArea* b) { return b->state == DrawState::None; })) return;
    SetAutoMark(false);
    std::vector<DrawState> marks;
    for (DrawingArea* b : shown)
        marks.push_back(b->state);
    std::vector<DrawState> answers = data->allTests[static_cast<size_t>(selectedTest)].question;
    // A sheet with more answers than boxes is judged on the boxes it shows.
    if (answers.size() > shown.size()) answers.resize(shown.size());
    // After the trimming, 4 right marks on a sheet of 5 answers with 4 boxes give 100, not 80.
    const Tally tally = Count(marks, answers);
    // The grade appears at once, while the sheet stays for 2 s and then shrinks for 0.5 s.
    ShowTag(Grade(tally.markingPercent));
    eng::Ref<UI_DrawNCheck> self = this;
    if (eng::Image* pic = test.Get()) {
        eng::Transform& t = pic->transform();
        // The tally is copied into the callback, so the report 2.5 s later does not depend on what
        // the boxes hold by then.
        eng::DOScale(t, 0.f, kSheetShrinkSeconds)
            .SetDelay(kSheetShrinkAfter)
            .SetTarget(t)
            .OnComplete([self, tally] {
                if (self) self->SheetDone(tally);
            });
    } else {
        // Without a picture the same 2.5 s are waited, so the report comes at the same moment.
        eng::Tween::DelayedCall(
            kSheetShrinkAfter + kSheetShrinkSeconds,
            [self, tally] {
                if (self) self->SheetDone(tally);
            },
            false)
            .SetTarget(*this);
    }
}

void UI_DrawNCheck::SheetDone(Tally tally) {
    // Reported before the loop, so handlers run while the boxes still hold their drawings; the
    // clearing follows whatever they do.
    InteractableDrawTest::OnTestMarked.Raise(tally.markingPercent, tally.tickPercent);
    for (const auto& q : questions)
        if (DrawingArea* box = q.Get()) {
            box->ClearSafely();
            box->gameObject().SetActive(false);
        }
}

void UI_DrawNCheck::ShowTag(int grade) {
    if (eng::Transform* g = At(grades, grade)) PopInOut(*g, 0.f, kGradeSeconds, kGradeHold);
    // Grades 0 and 1 are the failing ones and share the first tag, though each has its own grade
    // picture. A result of 40 percent gives 1.6, so grade 1, and ends up here.
    if (grade <= 1) {
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::WrongTap, 1.f);
        EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Failure);
        if (eng::Transform* tag = At(tags, 0)) {
            // Read before the tag is tilted, as this is the rotation the tween has to bring it
            // back to.
            const eng::Vector3 rest = tag->localEulerAngles();
            tag->SetLocalEulerAngles(rest + eng::Vector3{0.f, 0.f, kTagSwing});
            PopInOut(*tag, kTagAfter, 0.5f, kGradeHold);
            eng::DOLocalRotate(*tag, rest, kTagSwingSeconds).SetEase(eng::Ease::Linear);
        }
        return;
    }
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Perfect, 1.f);
    EventManager::Haptics::PlayHaptic.Raise(grade == kMaxGrade ? GameHaptic::Success
                                                               : GameHaptic::SoftImpact);
    // Passing grades use their own index, so this method never shows tags[1]. The tag holds 1.25
    // s, a little longer than a failing one.
    if (eng::Transform* tag = At(tags, grade)) PopInOut(*tag, kTagAfter, kGradeSeconds, 1.25f);
    if (grade != kMaxGrade) return;
    // A copy of the ref goes into the callback, which then needs nothing from the panel itself.
    eng::Ref<eng::ParticleSystem> fx = stars;
    eng::Tween::DelayedCall(kTagAfter, [fx] {
        if (!fx) return;
        fx->Play();
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f);
    }).SetTarget(*this);
    if (eng::Image* flash = perfectOverlay.Get()) {
        eng::Tween::Kill(*flash);
        // Only the alpha is changed, so the overlay keeps its tint; starting from 0 makes the
        // flash begin invisible even if an earlier one was cut short.
        eng::Color c = flash->color;
        c.a = 0.f;
        flash->color = c;
        eng::Tween::Sequence()
            .Append(eng::DOFade(*flash, 1.f, kPerfectInSeconds))
            .Append(eng::DOFade(*flash, 0.f, kPerfectOutSeconds))
            .SetTarget(*flash);
    }
}

void UI_DrawNCheck::Close() {
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_DrawNCheck::Reflect(eng::FieldTable<UI_DrawNCheck>& f) {
    f.Add("test", &UI_DrawNCheck::test)
        .Add("perfectOverlay", &UI_DrawNCheck::perfectOverlay)
        .Add("stars", &UI_DrawNCheck::stars)
        .Add("questions", &UI_DrawNCheck::questions)
        .Add("tutorial", &UI_DrawNCheck::tutorial)
        .Add("tags", &UI_DrawNCheck::tags)
        .Add("grades", &UI_DrawNCheck::grades)
        .Add("canvasGroup", &UI_DrawNCheck::canvasGroup)
        .Add("testCount", &UI_DrawNCheck::testCount)
        .Add("autoMarkBtn", &UI_DrawNCheck::autoMarkBtn)
        .Add("timerFill", &UI_DrawNCheck::timerFill);
}

}  // namespace game
