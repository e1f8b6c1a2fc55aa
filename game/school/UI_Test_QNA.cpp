/*
 * Drives one round of the class test at a time. ShowQuestion brings up the card, EnableInput opens
 * the class to taps, OnPointerClick turns a tap into a chosen student, ShowAnswer slides in the
 * tick and cross, and a click on either goes through Mark, which raises OnQuestionMarked. Two
 * flags keep the round in order: canAnswer lets a tap through and _markDue lets one mark through.
 * tutorialStep counts the marks and decides whether an answer is guided or just gets pulsing
 * buttons. Timed work is done with tweens.
 */
#include "game/school/UI_Test_QNA.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameSpeed.h"
#include "game/framework/UIPanel.h"
#include "game/progression/InteractableStudent.h"
#include "game/school/InteractableQNATest.h"

namespace game {

namespace {
// The card's top edge stays below the top banner ad (at most 150 canvas units tall).
constexpr float kCardY = -270.f;
constexpr float kCardRiseDelay = 0.75f;
constexpr float kCardSeconds = 0.25f;
constexpr float kTapReach = 100.f;
constexpr float kGuidedLock = 0.45f;
constexpr float kPointerDelay = 0.2f;
// Anchored x of the buttons while a mark is awaited, and the x they leave to once it is given.
constexpr float kButtonsIn = -250.f, kButtonsOut = 800.f;
constexpr float kSlideSeconds = 0.5f, kSlideStagger = 0.2f;
constexpr float kPulseWait = 3.f, kPulseSeconds = 0.5f, kPulseScale = 1.2f;
constexpr float kTagGrow = 0.5f, kMarkGrow = 0.25f, kTagHold = 1.f, kTagShrink = 0.25f;
constexpr float kBadSwing = 75.f, kBadSwingSeconds = 0.3f;
constexpr float kFillSeconds = 0.25f;
constexpr float kBellSwing = 35.f, kBellSeconds = 0.1f;
constexpr int kBellSwings = 12;
constexpr float kFastSpeed = 2.f;
constexpr int kGuidedSortingOrder = 1;

// A null reference is skipped, so callers need not check optional parts first.
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}

void Sound(SoundEffect effect) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, 1.f);
}

void Play(const eng::Ref<eng::ParticleSystem>& p) {
    if (eng::ParticleSystem* s = p.Get()) s->Play();
}

// Passes null through, so SlideButtons can take the result of Get() unchecked.
eng::RectTransform* RectOf(eng::Button* b) {
    return b ? b->gameObject().GetComponent<eng::RectTransform>() : nullptr;
}

void SetInteractable(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* button = b.Get()) button->SetInteractable(on);
}
}  // namespace

// Runs fn after the delay unless the panel has gone by then. The Ref is tested before the call,
// which is what allows callers to capture a bare `this` in fn.
void UI_Test_QNA::After(float seconds, std::function<void()> fn) {
    eng::Tween::DelayedCall(seconds, [ref = eng::Ref<UI_Test_QNA>(this), fn = std::move(fn)] {
        if (ref && fn) fn();
    }).SetTarget(*this);
}

// Pairs with OnDisable, which removes these listeners again. Without that, a second enable would
// add them twice, and a doubled OnClickFastForward would switch the speed on and straight back
// off.
void UI_Test_QNA::OnEnable() {
    if (eng::Button* b = tickBtn.Get()) b->onClick.AddListener(this, &UI_Test_QNA::OnClickTrue);
    if (eng::Button* b = crossBtn.Get()) b->onClick.AddListener(this, &UI_Test_QNA::OnClickFalse);
    if (eng::Button* b = fastForwardBtn.Get()) b->onClick.AddListener(this, &UI_Test_QNA::OnClickFastForward);
    BuildOptionsAnim();
}

// RemoveAllListeners empties the whole list of each button, including listeners added from
// elsewhere. The pulse is killed because the next OnEnable builds a new one.
void UI_Test_QNA::OnDisable() {
    for (const auto& b : {tickBtn, crossBtn, fastForwardBtn})
        if (eng::Button* button = b.Get()) button->onClick.RemoveAllListeners();
    optionsAnim.Kill();
}

// One loop lasts 4.5 s: a 3 s wait, 0.5 s for the tick to grow, 0.5 s for it to shrink while the
// joined cross grows, and 0.5 s for the cross to shrink.
void UI_Test_QNA::BuildOptionsAnim() {
    eng::Button* t = tickBtn.Get();
    eng::Button* c = crossBtn.Get();
    if (!t || !c) return;
    auto scale = [](eng::Button& b, float to) {
        return eng::DOScale(b.transform(), to, kPulseSeconds).SetEase(eng::Ease::OutSine);
    };
    optionsAnim = eng::Tween::Sequence();
    optionsAnim.AppendInterval(kPulseWait)
        .Append(scale(*t, kPulseScale))
        .Append(scale(*t, 1.f))
        .Join(scale(*c, kPulseScale))
        .Append(scale(*c, 1.f))
        .SetLoops(-1)
        .SetTarget(*this);
    // Kept paused until ShowAnswer plays it; Mark pauses it again.
    optionsAnim.Pause();
}

void UI_Test_QNA::ShowQuestion(const std::string& text) {
    if (eng::Text* t = questionTxt.Get()) t->SetText(text);
    if (eng::RectTransform* card = question.Get()) {
        card->gameObject().SetActive(true);
        // The card starts half a screen height down, e.g. at -960 for a height of 1920, and waits
        // there for the delay before it rises to kCardY.
        card->SetAnchoredPosition({0.f, static_cast<float>(-(eng::Screen::height() / 2))});
        eng::DOAnchorPosY(*card, kCardY, kCardSeconds).SetDelay(kCardRiseDelay);
    }
    Sound(SoundEffect::Notification);
}

// Undoes what choosing a student did to the card, which OnPointerClick shrank to zero, and puts
// away the previous written answer before taps count again.
void UI_Test_QNA::EnableInput() {
    if (eng::RectTransform* card = question.Get()) eng::DOScale(*card, 1.f, kCardSeconds);
    if (eng::RectTransform* a = answer.Get()) a->gameObject().SetActive(false);
    canAnswer = true;
}

// A miss, a hit on something that is no student, or a refusal from OnStudentSelect leaves
// canAnswer set, so the player can simply tap again.
void UI_Test_QNA::OnPointerClick(eng::PointerEventData& e) {
    eng::Camera* camera = cam.Get();
    if (!canAnswer || !camera) return;
    eng::RaycastHit hit;
    // The cast turns the default layer value of -1 into a mask with all 32 bits set, so unless
    // configured the ray can hit every layer.
    if (!eng::Physics::Raycast(camera->ScreenPointToRay({e.position.x, e.position.y, 0.f}), hit, kTapReach,
                               static_cast<uint32_t>(raycastLayer)))
        return;
    InteractableStudent* student =
        hit.collider ? hit.collider->gameObject().GetComponent<InteractableStudent>() : nullptr;
    if (!student || !AskOrNone(InteractableQNATest::OnStudentSelect, student)) return;
    if (eng::RectTransform* card = question.Get()) eng::DOScale(*card, 0.f, kCardSeconds);
    // Closed until the next EnableInput, so one question gets one student.
    canAnswer = false;
}

// At step 0 the cross is guided, at step 1 the tick; from step 2 on neither is, and the pulse runs
// instead.
void UI_Test_QNA::ShowAnswer(bool isCorrect) {
    if (tutorialStep < kGuidedMarks) {
        const eng::Ref<eng::Button> guided = tutorialStep == 0 ? crossBtn : tickBtn;
        // Both buttons are locked for the first 0.45 s, so a guided answer cannot be marked before
        // ShowTutorial has raised its button.
        SetInteractable(tickBtn, false);
        SetInteractable(crossBtn, false);
        After(kGuidedLock, [this, guided] {
            SetInteractable(tickBtn, true);
            SetInteractable(crossBtn, true);
            if (eng::Button* b = guided.Get()) ShowTutorial(b->transform());
        });
    } else {
        optionsAnim.Play();
    }
    Sound(SoundEffect::UI_Click);
    SlideButtons(tickBtn.Get(), crossBtn.Get(), kButtonsIn);
    Show(overlay, true);
    isCorrectAnswer = isCorrect;
    // Arms Mark for a single click; clicks that come with no answer shown are dropped there.
    _markDue = true;
}

// The first button leads and the second follows 0.2 s later, so the pair needs 0.7 s in all. The
// argument order picks the leader: Mark passes the clicked button first.
void UI_Test_QNA::SlideButtons(eng::Button* first, eng::Button* second, float x) {
    if (eng::RectTransform* r = RectOf(first)) eng::DOAnchorPosX(*r, x, kSlideSeconds);
    if (eng::RectTransform* r = RectOf(second))
        eng::DOAnchorPosX(*r, x, kSlideSeconds).SetDelay(kSlideStagger);
}

// Lifts the button above the backdrop by giving it a canvas with its own sorting order. A nested
// canvas needs its own raycaster for the button to keep receiving clicks. Components already on
// the button are reused.
void UI_Test_QNA::ShowTutorial(eng::Transform& target) {
    Show(tutorialOverlay, true);
    eng::SceneObject& button = target.gameObject();
    eng::Canvas* canvas = button.GetComponent<eng::Canvas>();
    if (!canvas) canvas = button.AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kGuidedSortingOrder;
    eng::GraphicRaycaster* raycaster = button.GetComponent<eng::GraphicRaycaster>();
    if (!raycaster) raycaster = button.AddComponent<eng::GraphicRaycaster>();
    _tCanvas = canvas;
    _tRaycaster = raycaster;
    // Held as a Ref because the button may be destroyed during the pointer's delay.
    eng::Ref<eng::Transform> pointed = &target;
    After(kPointerDelay, [pointed] {
        if (pointed) EventManager::TutorialOnboarding::ShowPointer.Raise(pointed.Get());
    });
}

// The raycaster goes before the canvas it depends on. Clearing both references makes
// guidedButtonRaised false at once, and a repeated call finds nothing left to destroy.
void UI_Test_QNA::HideTutorital() {
    if (eng::GraphicRaycaster* r = _tRaycaster.Get()) world().DestroyImmediate(r);
    if (eng::Canvas* c = _tCanvas.Get()) world().DestroyImmediate(c);
    _tRaycaster = nullptr;
    _tCanvas = nullptr;
    Show(tutorialOverlay, false);
    EventManager::TutorialOnboarding::HidePointer.Raise();
}

void UI_Test_QNA::OnClickTrue() {
    Mark(true);
}

void UI_Test_QNA::OnClickFalse() {
    Mark(false);
}

void UI_Test_QNA::Mark(bool grade) {
    // One mark per answer: a second click while the buttons slide away would mark the next answer too.
    if (!_markDue) return;
    _markDue = false;
    // Tested before the count goes up: the second guided mark is given at step 1 and still has to
    // lower its button.
    if (tutorialStep < kGuidedMarks) HideTutorital();
    tutorialStep += 1;
    Sound(SoundEffect::Swoosh);
    if (eng::RectTransform* a = answer.Get()) a->gameObject().SetActive(false);
    if (grade)
        SlideButtons(tickBtn.Get(), crossBtn.Get(), kButtonsOut);
    else
        SlideButtons(crossBtn.Get(), tickBtn.Get(), kButtonsOut);
    optionsAnim.Pause();
    Show(overlay, false);
    // True when the player marked well, not when the pupil was right: a cross (grade false) on a
    // wrong answer (isCorrectAnswer false) gives true.
    const bool marking = grade == isCorrectAnswer;
    if (InteractableQNATest::OnQuestionMarked.HasHandlers())
        InteractableQNATest::OnQuestionMarked.Raise(marking, grade);
    Play(marking ? smile : sad);
    ShowTag(marking ? 0 : 1);
}

// Index 0 shows the good tag and 1 the bad one; other values do nothing. With a mark object the
// sequence takes 3.25 s: tag grows 0.5, mark grows 0.25, hold 1, mark shrinks 0.25, hold 1, tag
// shrinks 0.25.
void UI_Test_QNA::ShowTag(int index) {
    if (index != 0 && index != 1) return;
    const bool right = index == 0;
    eng::SceneObject* tag = (right ? goodMarking : badMarking).Get();
    eng::SceneObject* mark = (right ? tick : cross).Get();
    if (right) Play(stars);
    if (tag) {
        tag->SetActive(true);
        eng::Transform& t = tag->transform();
        t.SetLocalScale(eng::Vector3{0.f});
        if (!right) {
            // The rest angles are read once, on the first bad mark. A later read could catch the
            // tag in mid-swing and take the tilt for its rest pose.
            if (!_badRestKnown) _badRest = t.localEulerAngles();
            _badRestKnown = true;
            t.SetLocalEulerAngles(_badRest + eng::Vector3{0.f, 0.f, kBadSwing});
            eng::DOLocalRotate(t, _badRest, kBadSwingSeconds).SetEase(eng::Ease::Linear);
        }
        eng::SequenceHandle s = eng::Tween::Sequence();
        s.Append(eng::DOScale(t, 1.f, kTagGrow));
        if (mark) {
            eng::TweenHandle grow = eng::DOScale(mark->transform(), 1.f, kMarkGrow);
            if (!right) grow.SetEase(eng::Ease::OutBack);
            s.Append(grow).AppendInterval(kTagHold).Append(eng::DOScale(mark->transform(), 0.f, kTagShrink));
        }
        s.AppendInterval(kTagHold).Append(eng::DOScale(t, 0.f, kTagShrink));
        eng::Ref<eng::SceneObject> shown = tag;
        if (right)
            s.AppendCallback([shown] {
                if (shown) shown->SetActive(false);
            });
        s.SetTarget(*this);
    }
    // Outside the tag block, so sound and haptics play even when no tag object is set.
    if (right) {
        Sound(SoundEffect::Success1);
        EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    } else {
        EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Failure);
        Sound(SoundEffect::WrongTap);
    }
}

// A value of 1 is a full bar; anything higher, such as 1.25, is cut to 1.
void UI_Test_QNA::UpdateFill(float value) {
    if (eng::Image* bar = fillBar.Get()) eng::DOFillAmount(*bar, value > 1.f ? 1.f : value, kFillSeconds);
}

// Twelve swings of 0.1 s take 1.2 s. The turn is relative to the bell's current angle, and with
// yoyo loops an even count ends where it began; an odd one would leave the bell tilted.
void UI_Test_QNA::RingBell() {
    Sound(SoundEffect::SchoolBell);
    if (eng::Image* b = bell.Get())
        eng::DOLocalRotate(b->transform(), {0.f, 0.f, kBellSwing}, kBellSeconds)
            .SetRelative()
            .SetLoops(kBellSwings, eng::LoopType::Yoyo)
            .SetEase(eng::Ease::InOutSine);
}

void UI_Test_QNA::ClosePanel() {
    UIPanel::CloseOrDestroy(gameObject());
}

// The active state of fastForwarded is the only record of the speed setting here, so hiding that
// object elsewhere makes the next click choose fast again.
void UI_Test_QNA::OnClickFastForward() {
    eng::SceneObject* shown = fastForwarded.Get();
    const bool fast = !(shown && shown->activeSelf());
    Show(fastForwarded, fast);
    GameSpeed::Set(fast ? kFastSpeed : 1.f);
}

// Lists the fields wired up from data; cam and the state of the run are left out because they are
// set while the test runs.
void UI_Test_QNA::Reflect(eng::FieldTable<UI_Test_QNA>& f) {
    f.Add("question", &UI_Test_QNA::question)
        .Add("questionTxt", &UI_Test_QNA::questionTxt)
        .Add("answer", &UI_Test_QNA::answer)
        .Add("tickBtn", &UI_Test_QNA::tickBtn)
        .Add("crossBtn", &UI_Test_QNA::crossBtn)
        .Add("overlay", &UI_Test_QNA::overlay)
        .Add("tutorialOverlay", &UI_Test_QNA::tutorialOverlay)
        .Add("smile", &UI_Test_QNA::smile)
        .Add("sad", &UI_Test_QNA::sad)
        .Add("stars", &UI_Test_QNA::stars)
        .Add("goodMarking", &UI_Test_QNA::goodMarking)
        .Add("tick", &UI_Test_QNA::tick)
        .Add("badMarking", &UI_Test_QNA::badMarking)
        .Add("cross", &UI_Test_QNA::cross)
        .Add("fillBar", &UI_Test_QNA::fillBar)
        .Add("bell", &UI_Test_QNA::bell)
        .Add("fastForwarded", &UI_Test_QNA::fastForwarded)
        .Add("fastForwardBtn", &UI_Test_QNA::fastForwardBtn)
        .Add("raycastLayer", &UI_Test_QNA::raycastLayer, -1);
}

}  // namespace game
