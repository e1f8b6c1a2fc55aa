/*
 * Runs a classroom question and answer test in which the player picks pupils, who walk to the
 * board and write answers to be marked. A matching task arms the trigger and collects the pupils;
 * entering it leads through StartTest and OpenPanel to AskQuestion. A tap then runs
 * AnswerTheQuestion and PlayAnswer, and the marking event leads through OnAnswerMarked and
 * AfterMark to NextStep, which loops or ends the test. dataIndex names the statement now due, so
 * the moment it advances matters throughout. Delayed steps check isTestActive, so clearing it
 * stops the chain.
 */
#include "game/school/InteractableQNATest.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/GameManager.h"
#include "game/framework/GameSpeed.h"
#include "game/framework/UIPanel.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/AIData.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/AudioClipField.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/Task.h"
#include "game/school/InteractableEraser.h"
#include "game/school/OverlayMask.h"
#include "game/school/QNA_Data.h"
#include "game/school/UI_Test_QNA.h"

namespace game {

namespace {
// The constants down to kPatrolDelay are mostly waits in seconds between one step of the test and
// the next, each counted from the step that schedules it.
constexpr float kPanelAfter = 0.1f;
constexpr float kFirstQuestionAfter = 1.f;
constexpr float kClipAfter = 1.5f;
constexpr float kInputAfter = 1.f;
constexpr float kUpperBodyBlend = 0.05f;
constexpr float kPointerRaise = 0.5f;
constexpr float kCutOutSize = 1.5f;
constexpr float kCutOutDepth = 0.021f;
constexpr float kFade = 1.5f;
constexpr float kBackAfterMark = 2.f;
constexpr float kNextAfterBack = 1.f;
constexpr float kEndAfterLast = 1.f;
constexpr float kEraseAfterEnd = 1.5f;
constexpr float kPatrolDelay = 0.05f;
// The answer's walk, from the tap, in game time.
constexpr float kWalkAt = 0.75f, kWalkSeconds = 1.5f;
// These times are chained by value only. The walk ends at 0.75 + 1.5 = 2.25, where the turn
// starts, and the turn ends at 2.5, where the writing starts. A longer walk or turn needs the
// later times moved too.
constexpr float kTurnAt = 2.25f, kTurnSeconds = 0.25f;
constexpr float kWriteAt = 2.5f;
// The writing starts at 2.5 and its fade takes 1 s of delay and 1 s of fading, so the text is
// fully visible at 4.5, just as the pupil steps back. That step ends at 4.85, before the answer is
// shown at 5.
constexpr float kStepBackAt = 4.5f, kStepBackSeconds = 0.35f;
constexpr float kShowAnswerAt = 5.f;
constexpr float kWriteFadeDelay = 1.f, kWriteFadeSeconds = 1.f;
constexpr int kShortAnswer = 4;
constexpr int kShortFont = 45, kLongFont = 30;
// The guided answers: the first goes to the third pupil, the second to the first.
constexpr size_t kFirstGuided = 2, kSecondGuided = 0;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}

void ShowAll(const std::vector<eng::Ref<eng::SceneObject>>& list, bool on) {
    for (const auto& o : list)
        Show(o, on);
}

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.Get()) t->SetText(value);
}

void Sound(SoundEffect effect) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, 1.f);
}

void UpperBody(InteractableStudent& student, const char* state) {
    if (AI_Animator* a = student.animator()) a->SetUpperBody(state, kUpperBodyBlend);
}

// localtime_r writes into the caller's own struct, so the result does not depend on a buffer
// shared with other calls.
std::tm LocalDay(std::time_t day) {
    std::tm local{};
    localtime_r(&day, &local);
    return local;
}
}  // namespace

// tm_mon counts from 0 and tm_year from 1900, hence the additions: month 0 prints as 1 and year
// 100 as 2000. Numbers are not padded, and the time of day is fixed text whatever the hour of the
// value passed in.
std::string InteractableQNATest::BoardDateText(std::time_t day) {
    const std::tm d = LocalDay(day);
    return std::to_string(d.tm_mon + 1) + "/" + std::to_string(d.tm_mday) + "/" +
           std::to_string(d.tm_year + 1900) + " 12:00:00 AM";
}

std::string InteractableQNATest::BoardDayText(std::time_t day) {
    // The order must follow tm_wday, which counts from Sunday as 0.
    static constexpr std::array<const char*, 7> kDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
    return kDays[static_cast<size_t>(LocalDay(day).tm_wday) % kDays.size()];
}

// Counts bytes, and the limit itself is already long: "yes" with 3 gets size 45, "true" with 4
// gets size 30.
int InteractableQNATest::BoardFontSize(const std::string& text) {
    return static_cast<int>(text.size()) < kShortAnswer ? kShortFont : kLongFont;
}

void InteractableQNATest::Awake() {
    BaseInteractable::Awake();
    Arm(false);
}

void InteractableQNATest::Start() {
    BaseInteractable::Start();
    // The board shows the player's own date: the one place the test reads the device clock.
    const std::time_t now = today ? today() : std::time(nullptr);
    SetText(boardDate, BoardDateText(now));
    SetText(boardDay, BoardDayText(now));
    // Without data the count stays 0, which AfterMark tests before it divides by it.
    answersCount = data ? data->AnswerCount() : 0;
    if (!data)
        eng::Log::Error("InteractableQNATest on {}: no test data; the test cannot arm", gameObject().name);
}

// One list serves for attaching and detaching, so an event added here is also released when the
// object is disabled.
void InteractableQNATest::HookHub(bool attach) {
    using T = InteractableQNATest;
    eng::Hook(attach, EventManager::Tasks::OnTaskActivated, this, &T::OnTaskActive);
    eng::Hook(attach, OnStudentSelect, this, &T::AnswerTheQuestion);
    eng::Hook(attach, OnQuestionMarked, this, &T::OnAnswerMarked);
}

void InteractableQNATest::OnEnable() {
    HookHub(true);
}

void InteractableQNATest::OnDisable() {
    HookHub(false);
    if (!isTestActive) return;
    // Gone mid-test (the scene ends): the panel reports its own close, once, and no double speed outlasts
    // the test.
    isTestActive = false;
    if (UI_Test_QNA* panel = uiPanel.Get()) panel->ClosePanel();
    uiPanel = nullptr;
    GameSpeed::Reset();
}

// Keeps the flag, the collider and the visible zone in step. OnTriggerEnter tests the flag as
// well, so an entry reported while disarmed starts nothing.
void InteractableQNATest::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

// Ignores tasks of another type and anything that arrives during a running test, so the pupils
// cannot change halfway. They are kept in the order of the task's characters, and Guided picks by
// that order. The list can end up empty although the trigger is armed; IdleInteraction refuses the
// test in that case.
void InteractableQNATest::OnTaskActive(std::shared_ptr<Task> task) {
    if (!task || task->taskMiniGameType != testType || isTestActive) return;
    if (!data) return;
    _thisTask = task;
    Arm(true);
    students.clear();
    for (const TaskAi& entry : task->taskCharacters) {
        InteractableStudent* s = AskOrNone(EventManager::Character::GetAIByName, entry.character);
        // A pupil nobody plays is left out; the guided answers fall back to the pupils there are.
        if (s)
            students.emplace_back(s);
        else
            eng::Log::Warning("InteractableQNATest on {}: no pupil plays {}; left out of the test",
                              gameObject().name, game::ToString(entry.character));
    }
}

void InteractableQNATest::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || isTestActive) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
    std::optional<bool> done = EventManager::TutorialOnboarding::IsTutorialCompleted.Raise();
    // Only a clear "not completed" finishes the tutorial. When nobody answers the query the
    // optional is empty, and nothing is raised.
    if (done.has_value() && !*done) EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Raise();
}

void InteractableQNATest::IdleInteraction(IPickable* pickable) {
    if (students.empty() || !testCamera) {
        // Nothing has been taken from the player yet, so refusing leaves play as it was.
        eng::Log::Error("InteractableQNATest on {}: {}; the test is refused", gameObject().name,
                        students.empty() ? "no pupil takes part" : "no test camera");
        // OnTaskActive is what arms the trigger again, so walking in once more does not repeat the
        // refusal.
        Arm(false);
        return;
    }
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    BaseInteractable::IdleInteraction(pickable);
    StartTest();
}

// The callers' lambdas capture a plain this. They can do so because the reference is tested here
// before fn runs, so a delay that outlives the object does nothing.
void InteractableQNATest::After(float seconds, std::function<void()> fn) {
    eng::Tween::DelayedCall(seconds, [ref = eng::Ref<InteractableQNATest>(this), fn = std::move(fn)] {
        if (ref && fn) fn();
    }).SetTarget(*this);
}

// Sets isTestActive before anything is scheduled, because OpenPanel gives up when it is false.
// Disarming keeps a second entry from starting the test again.
void InteractableQNATest::StartTest() {
    isTestActive = true;
    _frame.TakeOverPlayer(true);
    Arm(false);
    dataIndex = 0;
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    ActivityFrame::View view;
    view.form = ActivityCameraForm::Fly;
    view.own = testCamera;
    _frame.CameraIn(view, nullptr);
    After(kPanelAfter, [this] { OpenPanel(); });
}

void InteractableQNATest::OpenPanel() {
    if (!isTestActive) return;
    ShowAll(redBtns, true);
    if (GameManager* gm = GameManager::Instance())
        if (PlayerReferenceManager* refs = gm->PlayerReferenceManager.Get(); refs && interactionPos)
            refs->transform().SetRotation(interactionPos->rotation());
    EventManager::Tasks::StartTaskMiniGame.Raise(_thisTask);
    // An empty result, when nothing handles the request, becomes null and takes the same failure
    // path as a panel without the expected component.
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_Test_QNA, CanvasType::ScreenSpace).value_or(nullptr);
    UI_Test_QNA* panel = opened ? opened->GetComponent<UI_Test_QNA>() : nullptr;
    if (!panel) {
        // By now the player has been taken over and the pupils collected, so a failure has to undo
        // both. An object that did open is closed even though it is not the panel wanted.
        if (opened) UIPanel::CloseOrDestroy(*opened);
        isTestActive = false;
        ShowAll(redBtns, false);
        FreeStudents();
        return _frame.Abandon("the panel UI_Test_QNA");
    }
    uiPanel = panel;
    panel->cam = testCamera;
    After(kFirstQuestionAfter, [this] { AskQuestion(); });
    After(kClipAfter, [this] {
        if (answerClip) EventManager::Sounds::PlaySoundOneShotClip.Raise(answerClip, 1.f);
    });
}

// Null also means the list is finished: NextStep relies on that to end the test once dataIndex has
// passed the last statement.
const Statement* InteractableQNATest::Current() const {
    if (!data || dataIndex < 0 || dataIndex >= static_cast<int>(data->allStatements.size())) return nullptr;
    return &data->allStatements[static_cast<size_t>(dataIndex)];
}

void InteractableQNATest::AskQuestion() {
    const Statement* statement = Current();
    if (!statement || !isTestActive) return;
    studentsAnswered.clear();
    if (UI_Test_QNA* panel = uiPanel.Get()) panel->ShowQuestion(statement->text);
    SetText(boardTxt1, "Q: " + statement->text);
    SetText(boardTxt2, "");
    // Moves on as soon as the question is shown, so during the wait for a tap Current is already
    // the statement after it. AnswerTheQuestion checks that this one is an answer. After a
    // question at index 0, dataIndex is 1.
    dataIndex += 1;
    After(kInputAfter, [this] {
        if (UI_Test_QNA* panel = uiPanel.Get()) panel->EnableInput();
        ShowPointers();
    });
}

// Takes the wanted place, or the nearest earlier pupil who still exists. With place 2 and two
// pupils, i starts at 2 and the loop tries index 1, then 0. The list must not be empty, since
// size() - 1 would wrap round; ShowPointers checks that first.
InteractableStudent* InteractableQNATest::Guided(size_t place) const {
    for (size_t i = std::min(place, students.size() - 1) + 1; i-- > 0;)
        if (InteractableStudent* s = students[i].Get()) return s;
    return nullptr;
}

bool InteractableQNATest::HasAnswered(const InteractableStudent* student) const {
    return std::ranges::any_of(studentsAnswered, [student](const auto& s) { return s.Get() == student; });
}

void InteractableQNATest::ShowPointers() {
    if (!isTestActive || students.empty()) return;
    // Marks the other pupils as having answered, which leaves the guided one as the only pupil
    // whose tap is accepted and whose hand goes up. The list is cleared first, so a pupil who gave
    // the first answer can be picked again for the second.
    auto allBut = [this](InteractableStudent* keep) {
        studentsAnswered.clear();
        for (const auto& s : students)
            if (s && s.Get() != keep) studentsAnswered.push_back(s);
    };
    // In a list that opens with a question and two answers, 1 and 2 are the two answers. From 3 on
    // there is no guidance, and pupils who have not answered yet may be picked freely.
    if (dataIndex == 1) {
        if (InteractableStudent* s = Guided(kFirstGuided)) {
            PointTo(*s);
            allBut(s);
        }
    } else if (dataIndex == 2) {
        if (InteractableStudent* s = Guided(kSecondGuided)) {
            allBut(s);
            PointTo(*s);
        }
    }
    ShowAll(greenBtns, true);
    RaiseHands();
}

// Raises the point by 0.5 in viewport units above the pupil's origin, so a pupil at y 0.2 gets the
// pointer at 0.7. The pointer and the hole in the mask share this one point.
void InteractableQNATest::PointTo(InteractableStudent& student) {
    eng::Camera* cam = testCamera.Get();
    if (!cam) return;
    const eng::Vector3 p = cam->WorldToViewportPoint(student.transform().position());
    const eng::Vector2 point{p.x, p.y + kPointerRaise};
    EventManager::TutorialOnboarding::ShowPointer3D.Raise(point);
    ShowOverlayCutOut(point, kCutOutSize);
}

void InteractableQNATest::RaiseHands() {
    for (const auto& s : students)
        if (s && !HasAnswered(s.Get())) UpperBody(*s, "RaiseHand");
}

void InteractableQNATest::AllUpperBodies(const char* state) {
    for (const auto& s : students)
        if (s) UpperBody(*s, state);
}

void InteractableQNATest::ShowOverlayCutOut(eng::Vector2 point, float size) {
    OverlayMask* mask = overlayMask.Get();
    eng::Camera* cam = testCamera.Get();
    if (!mask || !cam) return;
    mask->gameObject().SetActive(true);
    // The viewport point is turned back into a world position kCutOutDepth in front of the camera,
    // so the hole lines up with the pointer only while the camera keeps its pose.
    mask->ShowMask(cam->ViewportToWorldPoint({point.x, point.y, kCutOutDepth}), size);
}

void InteractableQNATest::HideOverlayCutOut() {
    if (OverlayMask* mask = overlayMask.Get()) mask->gameObject().SetActive(false);
}

void InteractableQNATest::HidePointers() {
    ShowAll(greenBtns, false);
}

// Returns true only when the tap was taken as an answer. Taps are refused outside the test, after
// the last statement, and for pupils already in studentsAnswered, including those ShowPointers put
// there to guide the player.
bool InteractableQNATest::AnswerTheQuestion(InteractableStudent* student) {
    if (!isTestActive || !Current() || !student || HasAnswered(student)) return false;
    // With no answer due the tap is no answer: entering the pupil would keep them from the next one.
    if (Current()->type != StatementType::Answer) return false;
    studentsAnswered.emplace_back(student);
    // Matches the two guided answers in ShowPointers, so raising the number of guided answers
    // means changing this limit too.
    if (dataIndex <= 2) {
        EventManager::TutorialOnboarding::HidePointer.Raise();
        HideOverlayCutOut();
    }
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::MediumImpact);
    Sound(SoundEffect::UI_Click);
    // Lowers the raised hands of the whole class before the chosen pupil's own animations begin.
    AllUpperBodies("Idle");
    studentAnswered = student;
    HidePointers();
    SetText(boardTxt2, "");
    PlayAnswer(*student);
    return true;
}

// Gives null for a missing place, and the steps in PlayAnswer then leave out their movement.
// Places 1 to 4 are used there: start of the walk, board, point to look at, and step back.
eng::Transform* InteractableQNATest::MovePosition(size_t i) const {
    return i < movePositions.size() ? movePositions[i].Get() : nullptr;
}

eng::Transform* InteractableQNATest::CamPosition(size_t i) const {
    return i < camPositions.size() ? camPositions[i].Get() : nullptr;
}

// Ends tweens on the camera first, since one still running, such as the fly-in, would pull it away
// from the new pose.
void InteractableQNATest::JumpCamera(size_t pose) {
    eng::Camera* cam = testCamera.Get();
    eng::Transform* to = CamPosition(pose);
    if (!cam || !to) return;
    eng::Tween::Kill(cam->transform());
    cam->transform().SetPositionAndRotation(to->position(), to->rotation());
}

// Schedules the whole answer at fixed times from the tap. Each callback tests its references
// again, because the pupil or the test may be gone by then.
void InteractableQNATest::PlayAnswer(InteractableStudent& student) {
    eng::Ref<InteractableStudent> who = &student;
    eng::Ref<InteractableQNATest> self = this;
    if (AI_Animator* a = student.animator()) a->CrossFadeState("Movement");
    student.GiveExpression(Expression::None, ExpressionSounds::Thinking, 0.5f);
    EventManager::UI::DoFadeAnim.Raise(kFade);
    // The walk and the writing run in game time, so double speed hurries them.
    eng::SequenceHandle s = eng::Tween::Sequence();
    s.InsertCallback(kWalkAt, [self, who] {
        if (!self || !who) return;
        if (AI_Animator* a = who->animator()) a->SetMovementSpeed(0.5f);
        self->JumpCamera(1);
        // The tween below moves the body directly, so the agent is switched off to keep it from
        // steering the same transform.
        if (eng::NavMeshAgent* agent = who->_agent.Get()) agent->SetEnabled(false);
        eng::Transform* from = self->MovePosition(1);
        eng::Transform* board = self->MovePosition(2);
        if (!from || !board) return;
        eng::Transform& body = who->transform();
        body.SetPosition(from->position());
        body.LookAt(board->position());
        eng::DOMove(body, board->position(), kWalkSeconds);
    });
    s.InsertCallback(kTurnAt, [self, who] {
        if (!self || !who) return;
        if (AI_Animator* a = who->animator()) a->SetMovementSpeed(0.f);
        if (eng::Transform* look = self->MovePosition(3))
            eng::DOLookAt(who->transform(), look->position(), kTurnSeconds);
    });
    s.InsertCallback(kWriteAt, [self, who] {
        if (!self || !who) return;
        UpperBody(*who, "StandWrite");
        if (AI_ItemRefrences* items = who->items()) items->EnableItem(ItemType::Pencil);
        // Current is still the answer that was tapped, because dataIndex does not advance until
        // the last callback.
        if (const Statement* st = self->Current()) self->WriteOnBoard(st->text);
    });
    s.InsertCallback(kStepBackAt, [self, who] {
        if (!self || !who) return;
        if (eng::Transform* back = self->MovePosition(4)) {
            eng::DOMove(who->transform(), back->position(), kStepBackSeconds);
            eng::DORotate(who->transform(), back->eulerAngles(), kStepBackSeconds);
        }
        who->GiveExpression(Expression::Sad, ExpressionSounds::None, 0.5f);
    });
    s.InsertCallback(kShowAnswerAt, [self] {
        if (!self || !self->isTestActive) return;
        const Statement* st = self->Current();
        if (UI_Test_QNA* panel = self->uiPanel.Get(); panel && st) panel->ShowAnswer(st->isCorrect);
        // Advances only after the answer has been shown. From here Current is the next statement,
        // which NextStep looks at, and AnswersBefore(dataIndex) in AfterMark includes the answer
        // just given.
        self->dataIndex += 1;
    });
    s.SetTarget(*this);
}

void InteractableQNATest::WriteOnBoard(const std::string& text) {
    Sound(SoundEffect::Write);
    if (eng::Text* t = boardTxt2.Get()) {
        t->SetText(text);
        t->fontSize = BoardFontSize(text);
        // Made invisible before the delayed fade, or the text would stand on the board in full for
        // the first second.
        t->color.a = 0.f;
        eng::DOFade(*t, 1.f, kWriteFadeSeconds).SetDelay(kWriteFadeDelay);
    }
    if (eng::ParticleSystem* p = writeParticles.Get()) p->Play();
}

// Only the grade picks the pupil's reaction. The 2 s wait lets it play before AfterMark moves the
// pupil away.
void InteractableQNATest::OnAnswerMarked(bool /*marking*/, bool grade) {
    if (!isTestActive) return;
    if (InteractableStudent* s = studentAnswered.Get()) {
        UpperBody(*s, grade ? "Success" : "Rejected");
        if (grade)
            s->GiveExpression(Expression::Smile, ExpressionSounds::Celebrate, 3.f);
        else
            s->GiveExpression(Expression::Sad, ExpressionSounds::Failure, 3.f);
    }
    After(kBackAfterMark, [this] { AfterMark(); });
}

// Updates the bar, returns the pupil to the place and pose the task gives, and sets the camera
// back to its first pose. With 10 answers and 3 marked the bar gets 0.3; the casts keep this from
// being an integer division. A pupil without task data stays where they are.
void InteractableQNATest::AfterMark() {
    if (!isTestActive) return;
    // The bar counts the answers marked so far, so questions in between do not run it ahead.
    if (UI_Test_QNA* panel = uiPanel.Get(); panel && answersCount > 0)
        panel->UpdateFill(static_cast<float>(data->AnswersBefore(dataIndex)) /
                          static_cast<float>(answersCount));
    if (InteractableStudent* s = studentAnswered.Get()) {
        if (std::shared_ptr<AIData> ai = _thisTask ? _thisTask->GetAIDataFor(s->character) : nullptr) {
            s->transform().SetPosition(ai->taskPosition);
            s->transform().SetEulerAngles(ai->taskRotation);
            if (AI_Animator* a = s->animator()) a->CrossFadeState(ai->onTaskIdleAnimName);
        }
    }
    JumpCamera(0);
    After(kNextAfterBack, [this] { NextStep(); });
}

// Chooses between three ways on: no statement left ends the test, a question is asked afresh, and
// a further answer to the same question only opens input and pointers again, without touching
// dataIndex.
void InteractableQNATest::NextStep() {
    if (!isTestActive) return;
    const Statement* next = Current();
    if (!next) return After(kEndAfterLast, [this] { EndMarking(); });
    if (next->type == StatementType::Question) return AskQuestion();
    if (UI_Test_QNA* panel = uiPanel.Get()) panel->EnableInput();
    ShowPointers();
}

// Closes the test first and starts the board erasing 1.5 s later. The bell is rung while the panel
// is still there. isTestActive is already false when the delayed part runs, so that part must not
// test it.
void InteractableQNATest::EndMarking() {
    if (!isTestActive) return;
    if (UI_Test_QNA* panel = uiPanel.Get()) {
        panel->RingBell();
        panel->ClosePanel();
    }
    uiPanel = nullptr;
    ShowAll(redBtns, false);
    FreeStudents();
    isTestActive = false;
    SetText(boardTxt1, "");
    SetText(boardTxt2, "");
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, InteractionTarget::QNA_End);
    After(kEraseAfterEnd, [this] {
        // Ends this activity's hold before the eraser starts its own run. isCutscene has to be set
        // before Interact, and running() is read straight afterwards, so the erase must have begun
        // within that call.
        _frame.HandOver();
        InteractableEraser* eraser = boardErasing.Get();
        if (!eraser) {
            GameSpeed::Reset();
            return _frame.Abandon("the board eraser");
        }
        eraser->isCutscene = true;
        eraser->Interact(nullptr);
        // A refused erase (no picture on the board) would leave the player without controls.
        if (!eraser->running()) {
            GameSpeed::Reset();
            _frame.Abandon("the board erase");
        }
    });
}

// Used after a normal end and when the panel fails to open. It puts away held items, such as the
// pencil from PlayAnswer, before sending each pupil back on patrol.
void InteractableQNATest::FreeStudents() {
    for (const auto& s : students) {
        if (!s) continue;
        if (AI_ItemRefrences* items = s->items()) items->DisableAllItems();
        s->StartPatrolForcefully(kPatrolDelay);
    }
}

// Registers the scene references and the task type. Progress such as dataIndex, students and
// studentsAnswered is left out, as StartTest, OnTaskActive and AskQuestion set it afresh.
void InteractableQNATest::Reflect(eng::FieldTable<InteractableQNATest>& f) {
    f.Add("testType", &InteractableQNATest::testType, TaskMiniGameType::QNA_Test1)
        .Add("testCamera", &InteractableQNATest::testCamera)
        .Add("trigger", &InteractableQNATest::trigger)
        .Add("zone", &InteractableQNATest::zone)
        .Add("interactionPos", &InteractableQNATest::interactionPos)
        .Add("redBtns", &InteractableQNATest::redBtns)
        .Add("greenBtns", &InteractableQNATest::greenBtns)
        .Add("movePositions", &InteractableQNATest::movePositions)
        .Add("camPositions", &InteractableQNATest::camPositions)
        .Add("boardTxt1", &InteractableQNATest::boardTxt1)
        .Add("boardTxt2", &InteractableQNATest::boardTxt2)
        .Add("boardDate", &InteractableQNATest::boardDate)
        .Add("boardDay", &InteractableQNATest::boardDay)
        .Add("writeParticles", &InteractableQNATest::writeParticles)
        .Add("answerClip", &InteractableQNATest::answerClip)
        .Add("data", &InteractableQNATest::data)
        .Add("boardErasing", &InteractableQNATest::boardErasing)
        .Add("overlayMask", &InteractableQNATest::overlayMask);
}

}  // namespace game
