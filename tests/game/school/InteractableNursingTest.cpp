/*
 * Drives a nursing run through the event hubs and checks who holds the view, what is reported and
 * what stays armed afterwards. A run is started either by activating a task and interacting, or by
 * raising an emergency. Simulated time then carries it to the treatment, Cure ends the injury, and
 * more time carries it to the hand-back. The fixture writes what the hubs raise into one ordered
 * list, so a test can check both that something happened and what came first. The injury-kind and
 * panel tests need no run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/school/GlassInjury.h"
#include "tests/game/school/NursingTestSupport.h"

namespace game::test {
namespace {

// Listens on the hubs as a game system would. The hubs are reached statically, so each handler is
// attached under this fixture as owner and detached by that owner in the destructor. A handler
// left behind would write into a destroyed fixture during a later test.
class InteractableNursingTest : public NursingTest {
public:
    InteractableNursingTest() {
        using E = EventManager;
        E::Tasks::OnEmergencyTaskComplete.Attach(this, [this](std::shared_ptr<Task> t) {
            seen.push_back("EmergencyComplete");
            completed = t;
        });
        E::UI::OnUIClose.Attach(this, [this] { seen.push_back("OnUIClose"); });
        E::Interactions::ItemUseEvent.Attach(this, [this](ItemType, InteractionTarget t) {
            seen.push_back(std::string("ItemUse ") + ToString(t));
        });
    }
    ~InteractableNursingTest() override {
        EventManager::Tasks::OnEmergencyTaskComplete.DetachOwner(this);
        EventManager::UI::OnUIClose.DetachOwner(this);
        EventManager::Interactions::ItemUseEvent.DetachOwner(this);
    }

    // Activation has to come first: it arms the bed, and Interact then starts the run for the
    // armed task. The null argument stands in for the interacting object.
    void StartNormal(const std::shared_ptr<Task>& task) {
        EventManager::Tasks::OnTaskActivated.Raise(task);
        nursing->Interact(nullptr);
    }
    void StartEmergency(const std::shared_ptr<Task>& task) {
        EventManager::Tasks::ActivateTaskAsEmergency.Raise(task);
    }

    /// The treatment done at once, as the injury reports it.
    void Cure() {
        // An injury exists only once the run has reached the treatment, so step kToTreatment
        // before calling this. The assertion leaves just this helper, and the calling test carries
        // on after a failure.
        IInjury* injury = nursing->injury();
        ASSERT_NE(injury, nullptr);
        injury->EndInteraction();
    }

    // Gives seen.size() for a name that was never raised. Equality with the size therefore means
    // "did not happen", and a missing name can never pass as the earlier one in a less-than
    // comparison. With three entries, an absent name gives 3 and the first entry gives 0.
    size_t IndexOf(const std::string& name) const {
        auto it = std::find(seen.begin(), seen.end(), name);
        return it == seen.end() ? seen.size() : static_cast<size_t>(it - seen.begin());
    }

    // Names in the order they were raised. Tests that make several runs clear it between them,
    // otherwise an earlier run's entries would answer for the later one.
    std::vector<std::string> seen;
    std::shared_ptr<Task> completed;
};

TEST(InjuryKind, ComesFromTheLastPieceOfTheTaskKind) {
    // The match is on the whole last piece, and case counts. "Old_Nursing_Spray" gives "Spray" and
    // matches, a name without an underscore is its own last piece, while "Nursing_" leaves an
    // empty piece and "Glass" is just part of a kind's name.
    const struct {
        const char* name;
        std::optional<InjuryType> kind;
    } cases[] = {
        {"Nursing_GlassShard", InjuryType::GlassShard},
        {"Nursing_Stitch", InjuryType::Stitch},
        {"Nursing_Spray", InjuryType::Spray},
        {"Old_Nursing_Spray", InjuryType::Spray},
        {"Spray", InjuryType::Spray},
        {"Nursing_", std::nullopt},
        {"Nursing_spray", std::nullopt},
        {"Nursing_Glass", std::nullopt},
        {"BoardErase", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InjuryTypeNamed(c.name), c.kind) << c.name;
    EXPECT_EQ(InjuryTypeOf(TaskMiniGameType::Nursing_Stitch), InjuryType::Stitch);
    EXPECT_EQ(InjuryTypeOf(TaskMiniGameType::CheatCatch), std::nullopt);
}

TEST_F(InteractableNursingTest, ArmsOnlyForATaskWhoseFirstStepIsItsTarget) {
    // The kind is a nursing one here, but the first step's target is another interactable, so the
    // kind alone must not arm the bed.
    EventManager::Tasks::OnTaskActivated.Raise(TaskFor(
        {TaskCharacter::Student1}, TaskMiniGameType::Nursing_Spray, InteractionTarget::CheatCatch_Start));
    EXPECT_FALSE(nursing->armed());
    EXPECT_FALSE(volume->enabled());
    EventManager::Tasks::OnTaskActivated.Raise(NursingTask());
    EXPECT_TRUE(nursing->armed());
    EXPECT_TRUE(volume->enabled());
    EXPECT_TRUE(zone->activeSelf());
}

// The two ways into a treatment: the player walks in (with the interaction's experience), or an accepted
// emergency starts it at once; only the emergency is told of the cure, before the panel closes.
TEST_F(InteractableNursingTest, NormalAndEmergencyRunsEndAsEachShould) {
    // Both rows run on the same bed, so the second also shows that the first left it ready for
    // use.
    const struct { bool emergency; } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.emergency ? "emergency" : "normal");
        seen.clear();
        completed = nullptr;
        auto task = NursingTask();
        c.emergency ? StartEmergency(task) : StartNormal(task);
        EXPECT_TRUE(nursing->inNursing);
        EXPECT_EQ(nursing->isEmergencyTask, c.emergency);
        EXPECT_EQ(seen.front(), "ItemUse Nursing_Start");
        tw.StepSeconds(kToTreatment);
        ASSERT_NE(nursing->injury(), nullptr);
        EXPECT_EQ(nursing->injury()->injuryType(), InjuryType::GlassShard);
        EXPECT_EQ(nursing->currentInjury->transform().parent(), &arm->transform());
        EXPECT_TRUE(nursingCamera->enabled());
        EXPECT_FALSE(camera->enabled());
        EXPECT_TRUE(ray->enabled());
        Cure();
        // The two steps straddle the hand-back: this one stops 1.1 s short of it, and the 1.2 s
        // below ends 0.1 s past it.
        tw.StepSeconds(kEndToHandBack - 1.1f);
        // Faded to black, the view is still the nurse's.
        EXPECT_TRUE(nursingCamera->enabled());
        EXPECT_EQ(IndexOf("ItemUse Nursing_End"), seen.size());
        tw.StepSeconds(1.2f);
        EXPECT_LT(IndexOf("ItemUse Nursing_End"), seen.size());
        EXPECT_FALSE(nursing->inNursing);
        EXPECT_TRUE(camera->enabled());
        EXPECT_FALSE(nursingCamera->enabled());
        EXPECT_FALSE(ray->enabled());
        if (c.emergency) {
            EXPECT_EQ(completed, task);
            EXPECT_LT(IndexOf("EmergencyComplete"), IndexOf("OnUIClose"));
        } else {
            EXPECT_EQ(IndexOf("EmergencyComplete"), seen.size());
        }
        EXPECT_FALSE(nursing->currentInjury);
    }
}

TEST_F(InteractableNursingTest, AnEmergencyGivenUpOrTimedOutIsNotReportedDone) {
    auto task = NursingTask();
    StartEmergency(task);
    tw.StepSeconds(kToTreatment);
    // The card's give-up button and its timer both end the emergency this way.
    EventManager::Tasks::DeActivateEmergencyTask.Raise(task);
    // The treatment still plays to its end and frees the player. Ending the emergency beforehand
    // takes away just the completion report.
    Cure();
    tw.StepSeconds(kEndToHandBack);
    EXPECT_FALSE(nursing->inNursing);
    EXPECT_EQ(IndexOf("EmergencyComplete"), seen.size());
}

TEST_F(InteractableNursingTest, AnEmergencyRunLeavesTheArmedTaskWaiting) {
    auto day = NursingTask();
    EventManager::Tasks::OnTaskActivated.Raise(day);
    // A different kind from the day's task, so the injury type tells which of the two tasks a run
    // is using.
    auto emergency = NursingTask(TaskMiniGameType::Nursing_Spray);
    StartEmergency(emergency);
    EXPECT_FALSE(volume->enabled());
    tw.StepSeconds(kToTreatment);
    EXPECT_EQ(nursing->injury()->injuryType(), InjuryType::Spray);
    Cure();
    tw.StepSeconds(kEndToHandBack);
    EXPECT_EQ(completed, emergency);
    EXPECT_EQ(nursing->thisTask(), day);
    EXPECT_TRUE(nursing->armed());
    EXPECT_TRUE(volume->enabled());
    // And the day's run that follows is a normal one.
    seen.clear();
    nursing->Interact(nullptr);
    EXPECT_FALSE(nursing->isEmergencyTask);
    tw.StepSeconds(kToTreatment);
    EXPECT_EQ(nursing->injury()->injuryType(), InjuryType::GlassShard);
    Cure();
    tw.StepSeconds(kEndToHandBack);
    EXPECT_EQ(IndexOf("EmergencyComplete"), seen.size());
    // Finishing its own run disarms the bed, whereas the emergency run above left the day's task
    // armed.
    EXPECT_FALSE(nursing->armed());
}

// A run whose injury cannot be made says why and gives the player back instead of staying in the view.
TEST_F(InteractableNursingTest, NoInjuryKindOrTemplateHandsTheRunBack) {
    const struct {
        TaskMiniGameType kind;
        bool dropTemplates;
        const char* warning;
    } cases[] = {
        {TaskMiniGameType::BoardErase, false, "InjuryType Not Found!"},
        {TaskMiniGameType::Nursing_Stitch, true, "Stitch Prefab Not Found!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        tw.log().Clear();
        // The replacement map stays for the rest of the test, so a row that needs the real
        // templates must come before this one.
        if (c.dropTemplates) nursing->injuryPrefabs = {{InjuryType::Stitch, {"Injuries/NoSuchInjury"}}};
        StartNormal(NursingTask(c.kind));
        tw.StepSeconds(kToTreatment);
        EXPECT_TRUE(tw.log().Saw(c.warning));
        EXPECT_FALSE(nursing->inNursing);
        EXPECT_FALSE(nursing->currentInjury);
        // The count covers both rows, so neither failed run may have opened a panel.
        EXPECT_EQ(panelsOpened, 0);
        EXPECT_TRUE(camera->enabled());
        EXPECT_FALSE(nursingCamera->enabled());
        EXPECT_TRUE(hands->activeSelf());
        // The task is still on: the bed waits for another try.
        EXPECT_TRUE(nursing->armed());
    }
}

TEST_F(InteractableNursingTest, PanelShowsTheStarOnlyAtOne) {
    eng::SceneObject* o = eng::Resources::Instantiate("UI_EmergencyNursing");
    auto* panel = o->GetComponent<UI_EmergencyNursing>();
    ASSERT_NE(panel, nullptr);
    // Just short of full: the bar follows the value, but the star must stay at scale zero, which
    // rules out rounding 0.99 up to done.
    panel->UpdateProgress(0.99f);
    tw.StepSeconds(0.6f);
    EXPECT_NEAR(panel->fillbar->fillAmount(), 0.99f, 1e-4f);
    EXPECT_EQ(panel->star->localScale().x, 0.f);
    EXPECT_FALSE(panel->stars->isPlaying());
    panel->UpdateProgress(1.f);
    tw.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(panel->star->localScale().x, 1.f);
    EXPECT_TRUE(panel->stars->isPlaying());
}

}  // namespace
}  // namespace game::test
