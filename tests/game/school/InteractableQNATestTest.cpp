/*
 * Plays a whole class test against real panel templates, from walking into the zone to the board
 * erase that follows it. A test adds pupils, sets the statements and calls Begin. It then repeats
 * a tap on a pupil, the wait for the answer and a tick or cross, stepping simulated time in
 * between because the flow runs on timed steps. The fixture serves the panel through the
 * open-panel hub and keeps the pointer and close reports for checking. The board's text helpers
 * are also tested without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/AIData.h"
#include "game/progression/AIManager.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/InteractableStudent.h"
#include "game/school/InteractableQNATest.h"
#include "game/school/OverlayMask.h"
#include "game/school/QNA_Data.h"
#include "game/school/UI_Test_QNA.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

constexpr StatementType Q = StatementType::Question;
constexpr StatementType A = StatementType::Answer;

/// The class test in a small class: pupils in a row 4 m ahead of its camera, the board eraser behind
/// them, the real panel templates served for both.
class QNATestTest : public SchoolTest {
public:
    QNATestTest() {
        // The root must be set before anything loads: the panels and the pupils' animator
        // controller come from these assets.
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        // The order matters: BuildTest hands the eraser to the class test, and AddStudent later
        // needs both the class list and the task that BuildTest makes.
        BuildEraser();
        classList = world().CreateObject("AIManager", nullptr)->AddComponent<AIManager>();
        BuildTest();
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels p, CanvasType) -> eng::SceneObject* {
            // Answering with null plays the part of a panel that could not be opened.
            if (!servePanels) return nullptr;
            eng::SceneObject* o = eng::Resources::Instantiate(ToString(p));
            if (p == UIPanels::UI_Test_QNA) panel = o ? o->GetComponent<UI_Test_QNA>() : nullptr;
            return o;
        });
        EventManager::UI::OnUIClose.Attach(this, [this] { ++closeReports; });
        EventManager::TutorialOnboarding::ShowPointer3D.Attach(this, [this](eng::Vector2 p) { pointer = p; });
        InteractableQNATest::OnQuestionMarked.Attach(this, [this](bool marking, bool grade) {
            marks.push_back({marking, grade});
        });
    }
    // The two onboarding hubs are attached by a single test. Detaching them here covers that
    // test's last row, whose handler refers to a local variable that is gone by then.
    ~QNATestTest() override {
        EventManager::UI::OnUIClose.DetachOwner(this);
        EventManager::TutorialOnboarding::ShowPointer3D.DetachOwner(this);
        EventManager::TutorialOnboarding::IsTutorialCompleted.DetachOwner(this);
        EventManager::TutorialOnboarding::CompleteOnboardingTutorial.DetachOwner(this);
        InteractableQNATest::OnQuestionMarked.DetachOwner(this);
    }

    // Numbers start at 1, while the index into pupils starts at 0. The role is found by counting
    // on from Student1, so the student enumerators must be consecutive. Pupils must be added
    // before Begin, since this also enters them in the task. Numbers 1 to 4 stand at x = -1.5, 0,
    // 1.5 and 3, far enough apart for a tap to pick one.
    InteractableStudent* AddStudent(int number) {
        const TaskCharacter role =
            static_cast<TaskCharacter>(static_cast<int>(TaskCharacter::Student1) + number - 1);
        eng::SceneObject* o = world().CreateObject(ToString(role), nullptr);
        // Stays inactive until the components and their references are in place, so nothing starts
        // up half wired. BuildTest does the same with its root.
        o->SetActive(false);
        o->SetLayer(eng::Layers::NameToLayer("Interactable"));
        o->transform().SetPosition({1.5f * static_cast<float>(number - 2), 0.f, 3.f});
        auto* body = o->AddComponent<eng::CapsuleCollider>();
        // Tap aims at this same height of 0.8, the middle of the capsule. Change both together or
        // taps may miss.
        body->center = {0.f, 0.8f, 0.f};
        auto* animator = o->AddComponent<eng::Animator>();
        animator->controller =
            eng::AssetDatabase::Load<eng::AnimatorController>("Characters/StudentAnimator");
        o->AddComponent<AI_Animator>();
        auto* items = o->AddComponent<AI_ItemRefrences>();
        eng::SceneObject* pencil = Child(o, "Pencil", false);
        AI_ItemRefrences::ItemData prop;
        prop.itemType = ItemType::Pencil;
        prop.item = pencil;
        items->_itemsData.push_back(prop);
        auto* student = o->AddComponent<InteractableStudent>();
        student->character = role;
        student->_itemRefs = items;
        o->SetActive(true);
        // The class list ties a role to a pupil in the scene, and the task entry below asks for
        // that role. A pupil takes part when both exist.
        classList->allStudents.push_back({role, student});
        auto ai = std::make_shared<AIData>();
        ai->taskPosition = o->transform().position();
        ai->taskRotation = {0.f, 180.f, 0.f};
        ai->onTaskIdleAnimName = "Idle";
        task->taskCharacters.push_back({role, ai});
        pupils.push_back(student);
        return student;
    }

    eng::Transform* Spot(eng::SceneObject* parent, const char* name, eng::Vector3 at) {
        eng::SceneObject* o = Child(parent, name);
        o->transform().SetPosition(at);
        return &o->transform();
    }

    void BuildTest() {
        eng::SceneObject* root = world().CreateObject("QNATest", nullptr);
        root->SetActive(false);
        auto* volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        test = root->AddComponent<InteractableQNATest>();
        test->interactableType = InteractionTarget::QNA_Start;
        test->hasIdleAction = true;
        test->trigger = volume;
        test->zone = Child(root, "Zone", false);
        eng::SceneObject* cam = Child(root, "TestCamera");
        cam->transform().SetPosition({0.f, 2.f, -1.f});
        testCamera = cam->AddComponent<eng::Camera>();
        testCamera->SetEnabled(false);
        test->testCamera = testCamera;
        eng::SceneObject* mask = Child(cam, "OverlayMask", false);
        test->overlayMask = mask->AddComponent<OverlayMask>();
        test->interactionPos = Spot(root, "InteractionPos", {0.f, 0.f, 0.f});
        test->redBtns = {Child(root, "Red", false)};
        test->greenBtns = {Child(root, "Green", false)};
        for (const char* n : {"M0", "M1", "M2", "M3", "M4"})
            test->movePositions.push_back(Spot(root, n, {0.f, 0.f, 4.f}));
        // The first view is where the camera already stands, and the second is close to the board.
        test->camPositions = {Spot(root, "ClassView", {0.f, 2.f, -1.f}),
                              Spot(root, "BoardView", {0.f, 1.6f, 3.f})};
        auto text = [&](const char* n) { return Child(root, n)->AddComponent<eng::Text>(); };
        test->boardTxt1 = text("Txt1");
        test->boardTxt2 = text("Txt2");
        test->boardDate = text("Date");
        test->boardDay = text("Day");
        test->boardErasing = eraser;
        data = std::make_shared<QNA_Data>();
        test->data = data;
        root->SetActive(true);
        task = MakeTask(TaskMiniGameType::QNA_Test1, InteractionTarget::QNA_Start);
    }

    // Call this before Begin. The answer count is refreshed here because the data was still empty
    // when the test object was built.
    void SetStatements(std::initializer_list<std::pair<StatementType, bool>> list) {
        data->allStatements.clear();
        for (const auto& [type, correct] : list)
            data->allStatements.push_back({type, type == Q ? "Why?" : "Yes", correct});
        test->answersCount = data->AnswerCount();
    }

    /// Arms with the task and walks in; returns once the first question's hands are up.
    void Begin() {
        EventManager::Tasks::OnTaskActivated.Raise(task);
        // Feeds the player's collider to the trigger directly, so no walking or physics contact is
        // needed.
        eng::Behaviour::Hooks::TriggerEnter(*test, *refs->gameObject().GetComponent<eng::Collider>());
        tw.StepSeconds(2.2f);
    }

    // Clicks where the pupil appears on screen and tells whether the tap was accepted. Acceptance
    // is read from canAnswer going from true to false, so a tap made while answers are already
    // closed counts as refused. The panel must be open.
    bool Tap(InteractableStudent* who) {
        const bool before = panel && panel->canAnswer;
        eng::PointerEventData e;
        const eng::Vector3 p =
            testCamera->WorldToScreenPoint(who->transform().position() + eng::Vector3{0.f, 0.8f, 0.f});
        e.position = {p.x, p.y};
        panel->OnPointerClick(e);
        return before && !panel->canAnswer;
    }

    /// Taps the pupil and lets the answer play until the marks are offered (and a guided mark unlocks).
    void Answer(InteractableStudent* who) {
        ASSERT_TRUE(Tap(who)) << who->gameObject().name;
        tw.StepSeconds(5.6f);
    }

    void Mark(bool tick) { (tick ? panel->tickBtn : panel->crossBtn)->Press(); }

    // Reads animator layer 1, the upper body. That layer blends, so allow a few steps after a
    // change before asking.
    bool HandUp(InteractableStudent* who) const {
        return who->animator()->_animator->GetCurrentAnimatorStateInfo(1).IsName("RaiseHand");
    }

    AIManager* classList = nullptr;
    InteractableQNATest* test = nullptr;
    eng::Camera* testCamera = nullptr;
    std::shared_ptr<QNA_Data> data;
    std::shared_ptr<Task> task;
    std::vector<InteractableStudent*> pupils;
    UI_Test_QNA* panel = nullptr;
    bool servePanels = true;
    int closeReports = 0;
    std::optional<eng::Vector2> pointer;
    std::vector<std::pair<bool, bool>> marks;
};

TEST_F(QNATestTest, GuidedAnswers_OnlyTheGuidedPupilMayAnswerAndThePointerSitsAboveThem) {
    // Four pupils, so that the free third answer can go to index 3, which no guide ever points at.
    for (int i = 1; i <= 4; ++i)
        AddStudent(i);
    SetStatements({{Q, false}, {A, false}, {A, true}, {Q, false}, {A, true}});
    Begin();
    ASSERT_NE(panel, nullptr);
    // By answer: the pupil the pointer shows; everyone else is refused. A later question is free.
    const struct {
        int answer;
        int guided;  // -1: no guide, every pupil's hand is up
    } cases[] = {{1, 2}, {2, 0}, {3, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        tw.Step(6);  // the upper-body blends settle
        for (size_t i = 0; i < pupils.size(); ++i)
            EXPECT_EQ(HandUp(pupils[i]), c.guided < 0 || static_cast<int>(i) == c.guided) << i;
        if (c.guided >= 0) {
            ASSERT_TRUE(pointer.has_value());
            const eng::Vector3 p = testCamera->WorldToViewportPoint(pupils[c.guided]->transform().position());
            EXPECT_NEAR(pointer->x, p.x, 1e-4f);
            // The pointer is in viewport units, so 0.5 is half the screen height above the pupil's
            // origin.
            EXPECT_NEAR(pointer->y, p.y + 0.5f, 1e-4f);
            EXPECT_TRUE(test->overlayMask->gameObject().activeSelf());
            for (size_t i = 0; i < pupils.size(); ++i) {
                if (static_cast<int>(i) == c.guided) continue;
                // A refused tap must also leave answering open, or the guided pupil's tap further
                // down would be refused as well.
                EXPECT_FALSE(Tap(pupils[i])) << i;
            }
        }
        // Cleared so that the next guided row has to receive a fresh pointer and can't pass on
        // this one.
        pointer.reset();
        InteractableStudent* answering = pupils[c.guided < 0 ? 3 : c.guided];
        Answer(answering);
        EXPECT_FALSE(test->overlayMask->gameObject().activeSelf());
        Mark(true);
        tw.StepSeconds(4.1f);
    }
}

TEST_F(QNATestTest, GuidedAnswers_FallBackToThePupilsThatExist) {
    // Three roles asked, one played by nobody: the class is two, and the first guide goes to its last.
    AddStudent(1);
    AddStudent(2);
    // This role has neither task data nor an entry in the class list, and it must be skipped
    // without leaving an empty place among the students.
    task->taskCharacters.push_back({TaskCharacter::Student3, nullptr});
    SetStatements({{Q, false}, {A, false}, {A, true}});
    Begin();
    ASSERT_EQ(test->students.size(), 2u);
    // With a fuller class the first guide is index 2. Two pupils have no such index, so it falls
    // to index 1 and pupil 0 is refused. The second guide is index 0 as usual.
    EXPECT_FALSE(Tap(pupils[0]));
    Answer(pupils[1]);
    Mark(false);
    tw.StepSeconds(3.1f);
    EXPECT_FALSE(Tap(pupils[1]));
    Answer(pupils[0]);
}

TEST_F(QNATestTest, RefusedTap_WhileAQuestionIsDueEntersNobody) {
    for (int i = 1; i <= 3; ++i)
        AddStudent(i);
    // Three questions with two, one and one answers. The loop below uses up the first question's
    // two, with the guided pupils 2 and 0.
    SetStatements({{Q, false}, {A, false}, {A, true}, {Q, false}, {A, true}, {Q, false}, {A, true}});
    Begin();
    for (int pupil : {2, 0}) {
        Answer(pupils[pupil]);
        Mark(true);
        tw.StepSeconds(4.1f);
    }
    // The second question's one answer is shown: the third question is due, and pupil 0 has not answered.
    Answer(pupils[1]);
    auto entered = [this](InteractableStudent* who) {
        return std::ranges::any_of(test->studentsAnswered, [who](const auto& s) { return s.Get() == who; });
    };
    // Pupil 0 did answer the first question, so this also confirms that the earlier entry is gone.
    // Without that, the check after the refused tap would prove nothing.
    ASSERT_FALSE(entered(pupils[0]));
    // Raised directly, past the panel's own lock, so the refusal has to come from the test itself.
    // The fallback of true makes a missing handler fail here too.
    EXPECT_FALSE(InteractableQNATest::OnStudentSelect.Raise(pupils[0]).value_or(true));
    EXPECT_FALSE(entered(pupils[0]));
}

TEST_F(QNATestTest, Progress_CountsAnswersNotStatements) {
    for (int i = 1; i <= 3; ++i)
        AddStudent(i);
    // Six statements, of which four are answers, so each mark is worth a quarter. Counting
    // statements would give 2/6, about 0.33, after the first answer instead of 0.25.
    SetStatements({{Q, false}, {A, false}, {A, true}, {Q, false}, {A, true}, {A, false}});
    Begin();
    const struct {
        int pupil;
        float fill;
    } cases[] = {{2, 0.25f}, {0, 0.5f}, {1, 0.75f}, {2, 1.f}};
    // Pupil 2 answers twice, once under each question.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        Answer(pupils[c.pupil]);
        Mark(true);
        // Time for the bar to fill. With the 1.8 s below it makes 4.1 s, after which the next tap
        // is accepted.
        tw.StepSeconds(2.3f);
        EXPECT_NEAR(panel->fillBar->fillAmount(), c.fill, 1e-3f);
        tw.StepSeconds(1.8f);
    }
}

TEST_F(QNATestTest, End_FourSecondsOfRealTimeAfterTheLastMarkEvenAtDoubleSpeedThenTheEraseAtNormalSpeed) {
    for (int i = 1; i <= 3; ++i)
        AddStudent(i);
    SetStatements({{Q, false}, {A, false}, {A, true}});
    Begin();
    panel->fastForwardBtn->Press();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2.f);
    Answer(pupils[2]);
    Mark(false);
    tw.StepSeconds(3.1f);
    Answer(pupils[0]);
    HubOrder order;
    Mark(true);
    // At double speed a four-second wait in game time would be over after 2 s, so finding no end
    // at 3.9 s shows that the wait ignores the time scale.
    tw.StepSeconds(3.9f);
    EXPECT_FALSE(order.Saw("ItemUse QNA_End"));
    EXPECT_EQ(closeReports, 0);
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(order.Saw("ItemUse QNA_End"));
    EXPECT_EQ(closeReports, 1) << "the panel reports its own close, once";
    EXPECT_FALSE(test->isTestActive);
    // 1.5 s later the board erase takes over in its cutscene form, still at double speed.
    tw.StepSeconds(1.6f);
    for (InteractableStudent* s : pupils)
        EXPECT_EQ(s->CurrentState(), AIStates::Patrol) << "freed to patrol";
    EXPECT_TRUE(eraser->running());
    EXPECT_TRUE(eraser->isCutscene);
    EXPECT_FALSE(testCamera->enabled());
    EXPECT_TRUE(camera->enabled());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2.f);
    // Its close leaves the game at normal speed.
    eraser->Close();
    tw.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    // One report came from the test's panel and the second from the eraser's close.
    EXPECT_EQ(closeReports, 2);
}

TEST_F(QNATestTest, ZoneEntry_CompletesAnUnfinishedOnboardingOnce) {
    AddStudent(1);
    SetStatements({{Q, false}, {A, true}});
    // Completion is raised only when an onboarding answers that it is unfinished. No answer at all
    // is treated like a finished one.
    const struct {
        const char* what;
        std::optional<bool> completed;  // the onboarding's answer; none: no onboarding in the scene
        int raises;
    } cases[] = {{"unfinished", false, 1}, {"finished", true, 0}, {"no onboarding", std::nullopt, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Handlers from the previous row must go first. They would still give that row's answer,
        // and its counter no longer exists.
        EventManager::TutorialOnboarding::IsTutorialCompleted.DetachOwner(this);
        EventManager::TutorialOnboarding::CompleteOnboardingTutorial.DetachOwner(this);
        if (c.completed) {
            const bool done = *c.completed;
            EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(this, [done] { return done; });
        }
        int raised = 0;
        EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Attach(this, [&raised] { ++raised; });
        Begin();
        EXPECT_TRUE(test->isTestActive);
        // The volume is off while the test runs, so walking about in it changes nothing.
        eng::Behaviour::Hooks::TriggerEnter(*test, *refs->gameObject().GetComponent<eng::Collider>());
        EXPECT_EQ(raised, c.raises);
        // Switching the object off and on ends the running test, so the next row can arm and enter
        // afresh.
        test->gameObject().SetActive(false);
        test->gameObject().SetActive(true);
        tw.Step();
    }
}

TEST_F(QNATestTest, GoneMidTest_ClosesItsPanelOnceAndDropsDoubleSpeed) {
    AddStudent(1);
    SetStatements({{Q, false}, {A, true}});
    Begin();
    panel->fastForwardBtn->Press();
    // Switched off at double speed with the panel open, the test has to undo both itself, because
    // its normal ending will never be reached.
    test->gameObject().SetActive(false);
    tw.Step();
    EXPECT_EQ(closeReports, 1);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(QNATestTest, MissingPanel_GivesThePlayerBack) {
    AddStudent(1);
    SetStatements({{Q, false}, {A, true}});
    // Set before Begin, since the panel is asked for during the entry. By then the player has
    // already been handed over, and the checks below show each part given back.
    servePanels = false;
    HubOrder order;
    Begin();
    EXPECT_FALSE(test->isTestActive);
    EXPECT_TRUE(order.Saw("EnableInput"));
    EXPECT_TRUE(order.Saw("ShowHUD"));
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(testCamera->enabled());
}

TEST(QNATestBoard, Date_IsTodaysMidnightAndItsWeekday) {
    // Months count from 0, so 11 is December, and years count from 1900. The -1 lets mktime work
    // out daylight saving. The hour is 15 so that the expected midnight shows the time of day
    // being dropped.
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 11;
    day.tm_mday = 27;
    day.tm_hour = 15;
    day.tm_isdst = -1;
    const std::time_t t = std::mktime(&day);
    EXPECT_EQ(InteractableQNATest::BoardDateText(t), "12/27/2026 12:00:00 AM");
    EXPECT_EQ(InteractableQNATest::BoardDayText(t), "Sunday");
}

TEST(QNATestBoard, FontSize_LargeForAnAnswerOfUnderFourCharacters) {
    const struct {
        const char* text;
        // The limit lies between three and four characters: "abc" is still large and "abcd" is
        // not. Empty text counts as short.
        int size;
    } cases[] = {{"", 45}, {"12", 45}, {"abc", 45}, {"abcd", 30}, {"Mercury", 30}};
    for (const auto& c : cases)
        EXPECT_EQ(InteractableQNATest::BoardFontSize(c.text), c.size) << c.text;
}

TEST_F(QNATestTest, Board_ShowsTodayAndTheWrittenAnswerAtItsSize) {
    tw.Step();
    EXPECT_FALSE(test->boardDate->text().empty());
    EXPECT_FALSE(test->boardDay->text().empty());
    test->WriteOnBoard("abcd");
    EXPECT_EQ(test->boardTxt2->text(), "abcd");
    EXPECT_EQ(test->boardTxt2->fontSize, 30);
    // The text and size are set at once, but the writing starts fully transparent and fades in,
    // reaching full alpha within the 2.1 s stepped below.
    EXPECT_FLOAT_EQ(test->boardTxt2->color.a, 0.f);
    tw.StepSeconds(2.1f);
    EXPECT_FLOAT_EQ(test->boardTxt2->color.a, 1.f);
}

}  // namespace
}  // namespace game::test
