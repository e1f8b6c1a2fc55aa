#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/school/ActivityFrame.h"
#include "game/school/ClassHooks.h"

namespace eng {
class AudioClip;
class Camera;
class Collider;
class ParticleSystem;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractableEraser;
class InteractableStudent;
class OverlayMask;
class QNA_Data;
struct Statement;
class Task;
class UI_Test_QNA;

/// The class test: the teacher asks the data's questions, taps a pupil whose hand is up, watches the
/// answer written on the board and marks it on the test panel. The first two answers of a run are
/// guided; after the last one the bell rings, the pupils are freed and the board erase takes over.
class InteractableQNATest : public BaseInteractable {
public:
    /// Asked by the panel with the tapped pupil: true when that pupil starts answering.
    static inline ClassQuery<bool(InteractableStudent*)> OnStudentSelect{
        "InteractableQNATest.OnStudentSelect"};
    /// Raised by the panel with whether the mark was right and the mark given (true for a tick).
    static inline ClassNotification<bool, bool> OnQuestionMarked{"InteractableQNATest.OnQuestionMarked"};
    /// Today as the board shows it; the local clock unless a test sets it.
    static inline std::function<std::time_t()> today;

    TaskMiniGameType testType = TaskMiniGameType::QNA_Test1;
    eng::Ref<eng::Camera> testCamera;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    /// Its rotation is given to the player during the test.
    eng::Ref<eng::Transform> interactionPos;
    /// Shown for the whole test.
    std::vector<eng::Ref<eng::SceneObject>> redBtns;
    /// Shown while a pupil may be tapped.
    std::vector<eng::Ref<eng::SceneObject>> greenBtns;
    /// 1: the walk's start; 2: the board; 3: looked at while writing; 4: stepped back to.
    std::vector<eng::Ref<eng::Transform>> movePositions;
    /// 0: the class view; 1: the board view.
    std::vector<eng::Ref<eng::Transform>> camPositions;
    /// The question line and the answer line on the board.
    eng::Ref<eng::Text> boardTxt1;
    eng::Ref<eng::Text> boardTxt2;
    eng::Ref<eng::Text> boardDate;
    eng::Ref<eng::Text> boardDay;
    eng::Ref<eng::ParticleSystem> writeParticles;
    std::shared_ptr<eng::AudioClip> answerClip;
    std::shared_ptr<QNA_Data> data;
    eng::Ref<InteractableEraser> boardErasing;
    eng::Ref<OverlayMask> overlayMask;

    std::vector<eng::Ref<InteractableStudent>> students;
    /// The pupils who may not answer the current question.
    std::vector<eng::Ref<InteractableStudent>> studentsAnswered;
    eng::Ref<InteractableStudent> studentAnswered;
    eng::Ref<UI_Test_QNA> uiPanel;
    int answersCount = 0;
    /// The next statement.
    int dataIndex = 0;
    bool isTestActive = false;
    std::shared_ptr<Task> _thisTask;

    bool armed() const { return _armed; }

    void IdleInteraction(IPickable* pickable) override;
    void StartTest();
    void AskQuestion();
    bool AnswerTheQuestion(InteractableStudent* student);
    void WriteOnBoard(const std::string& text);
    void OnAnswerMarked(bool marking, bool grade);
    void ShowPointers();
    void HidePointers();
    void ShowOverlayCutOut(eng::Vector2 point, float size);
    void HideOverlayCutOut();
    void EndMarking();
    void FreeStudents();

    /// The board's date line for a day: its midnight in the general date-and-time form.
    static std::string BoardDateText(std::time_t day);
    static std::string BoardDayText(std::time_t day);
    /// The board's font size for an answer: large for a short one.
    static int BoardFontSize(const std::string& text);

    static void Reflect(eng::FieldTable<InteractableQNATest>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void HookHub(bool attach);
    void Arm(bool on);
    void OnTaskActive(std::shared_ptr<Task> task);
    void OpenPanel();
    void PlayAnswer(InteractableStudent& student);
    void AfterMark();
    void NextStep();
    void PointTo(InteractableStudent& student);
    /// The pupil a guided answer goes to: the given place in the class, or its last pupil when it is
    /// smaller.
    InteractableStudent* Guided(size_t place) const;
    bool HasAnswered(const InteractableStudent* student) const;
    void RaiseHands();
    void AllUpperBodies(const char* state);
    const Statement* Current() const;
    eng::Transform* MovePosition(size_t i) const;
    eng::Transform* CamPosition(size_t i) const;
    void JumpCamera(size_t pose);
    /// A delayed call in real time that dies with this object.
    void After(float seconds, std::function<void()> fn);

    ActivityFrame _frame{*this, "InteractableQNATest"};
    bool _armed = false;
};

}  // namespace game
