/*
 * Drives the scent spots and the plants through the event hub and checks what happens to their
 * colliders, particles, stain, stem and remembered task, and to the player's body. The fixture
 * adds two listeners to the chore base: one counts requests to drop the held item, the other
 * collects the tasks whose mini-game was started. Each test builds its objects, raises a task's
 * activation, steps time until the arming has settled, and then interacts or completes the task.
 * The cases of a table share one fixture, so each pass resets the records it reads and destroys
 * its objects before the next begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Format.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/household/InteractablePlant.h"
#include "game/household/SmellyArea.h"
#include "game/progression/AIManager.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

using T = InteractionTarget;

class SmellsAndPlantsTest : public ToolChoreTest {
public:
    // The rig has to be built here because the watering test reaches the player's body through
    // `rig`, which is null until MakeRig has run.
    SmellsAndPlantsTest() {
        MakeRig();
        // This handler only counts; no item leaves the hand, so a case can expect two drops
        // without two items.
        EventManager::Interactions::DropCurrentPickedItem.Attach(this, [this] { ++drops; });
        EventManager::Tasks::StartTaskMiniGame.Attach(
            this, [this](std::shared_ptr<Task> t) { gamesStarted.push_back(t); });
    }
    // Both handlers write to members of this fixture, so they are detached while those members
    // still exist.
    ~SmellsAndPlantsTest() override {
        EventManager::Interactions::DropCurrentPickedItem.DetachOwner(this);
        EventManager::Tasks::StartTaskMiniGame.DetachOwner(this);
    }

    /// A spot as the level authors it: collider off, no smell, the stain invisible.
    SmellyArea* MakeSpot(InteractionTarget target, eng::Vector3 at) {
        eng::SceneObject* o = world().CreateObject(ToString(target), nullptr);
        // The object stays inactive while its fields are filled, so the spot first becomes active
        // with its target, particles, collider and stain already in place.
        o->SetActive(false);
        o->transform().SetPosition(at);
        auto* c = o->AddComponent<eng::BoxCollider>();
        c->SetEnabled(false);
        auto* s = o->AddComponent<SmellyArea>();
        s->interactableType = target;
        s->requiredItems = {ItemType::Perfume};
        s->isInteractionEndPoint = false;
        s->smell = Particles("Smell", o->transform());
        s->sparkle = Particles("Sparkle", o->transform());
        s->_colldier = c;
        eng::SceneObject* stain = world().CreateObject("Stain", &o->transform());
        s->render2D = stain->AddComponent<eng::MeshRenderer>();
        // Alpha 0 is the value an unarmed spot must keep; arming has to bring it to 1.
        s->render2D->material()->color.a = 0.f;
        o->SetActive(true);
        return s;
    }

    // With `wilts` false no stem is made and `scaleTransform` is left unassigned, so WiltScale,
    // which dereferences it, must not be called on such a plant.
    InteractablePlant* MakePlant(InteractionTarget target, eng::Vector3 at, bool wilts = true) {
        eng::SceneObject* o = world().CreateObject(ToString(target), nullptr);
        o->SetActive(false);
        o->transform().SetPosition(at);
        o->AddComponent<eng::BoxCollider>();
        auto* p = o->AddComponent<InteractablePlant>();
        p->interactableType = target;
        p->requiredItems = {ItemType::FilledWaterCan};
        p->isInteractionEndPoint = false;
        p->splash = Particles("Splash", o->transform());
        // The new stem's scale of 1 is what the cases without wilting expect to read back.
        if (wilts) p->scaleTransform = &world().CreateObject("Stem", &o->transform())->transform();
        o->SetActive(true);
        return p;
    }

    /// A pupil the school's register answers for `role`, with an upper-body layer to gesture on.
    InteractableStudent* MakeStudent(TaskCharacter role) {
        auto controller = std::make_shared<eng::AnimatorController>();
        for (const char* layer : {"Base Layer", "UpperBody"}) {
            eng::AnimatorControllerLayer l;
            l.name = layer;
            // The first layer finds the list empty and gets weight 1, the second gets 0. A weight
            // of 1 read later from layer 1 therefore shows that the gesture raised it.
            l.defaultWeight = controller->layers.empty() ? 1.f : 0.f;
            for (const char* state : {"Idle", "Success"}) {
                eng::AnimatorState st;
                st.name = state;
                l.states.push_back(st);
            }
            controller->layers.push_back(l);
        }
        eng::SceneObject* o = world().CreateObject(ToString(role), nullptr);
        o->SetActive(false);
        o->AddComponent<eng::Animator>()->controller = controller;
        o->AddComponent<AI_Animator>();
        auto* s = o->AddComponent<InteractableStudent>();
        s->character = role;
        o->SetActive(true);
        // Each call makes another manager and overwrites `school`, so the caller has to destroy
        // the current one along with its pupil before calling again.
        school = world().CreateObject("AIManager")->AddComponent<AIManager>();
        school->allStudents.push_back({role, eng::Ref<InteractableStudent>(s)});
        return s;
    }

    // Only the y scale is read, and the plant must have been made with a stem.
    static float WiltScale(const InteractablePlant& p) { return p.scaleTransform->localScale().y; }

    /// Events that came while the arm rig was on, or not.
    int Heard(const std::string& what) const {
        // Note adds " (rig)" to an entry raised while the rig is enabled, so both spellings count.
        // The match is otherwise exact, unlike the prefix match of SecondsUntil.
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
            return e == what || e == what + " (rig)";
        }));
    }

    int drops = 0;
    // Holds the very task objects that were raised, so a test can compare them by identity with
    // the one it activated.
    std::vector<std::shared_ptr<Task>> gamesStarted;
    AIManager* school = nullptr;
};

// Every spot arms for a task ending at the third spot, whichever spots it names; a plant wilts for any
// step of its own but remembers only a task it ends, and only remembered tasks drop the held item on
// completion (the third spot's drop standing for all three).
TEST_F(SmellsAndPlantsTest, TasksArmSpotsAndPlantsByTheirShape) {
    struct Case {
        const char* shape;
        std::vector<InteractionTarget> steps;
        bool spotsArmed;
        bool plantWilts;
        bool plantRemembers;
        // The expected total over all the spots and plants of the pass; the plain `drops` in the
        // loop is the fixture's running count.
        int drops;
    };
    const Case cases[] = {
        {"the three spots", {T::SmellSpot1, T::SmellSpot2, T::SmellSpot3}, true, false, false, 1},
        {"only the third spot", {T::SmellSpot3}, true, false, false, 1},
        {"a smell task ending elsewhere", {T::SmellSpot3, T::SmellSpot1}, false, false, false, 0},
        // Both plants of the fixture are `Plant1`, and both drop.
        {"ends at the plant", {T::Plant2, T::Plant1}, false, true, true, 2},
        {"passes by the plant", {T::Plant1, T::Plant2}, false, true, false, 0},
        {"another plant", {T::Plant2}, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        std::vector<SmellyArea*> spots{MakeSpot(T::SmellSpot1, {-1.f, 0.f, 2.f}),
                                       MakeSpot(T::SmellSpot2, {0.f, 0.f, 2.f}),
                                       MakeSpot(T::SmellSpot3, {1.f, 0.f, 2.f})};
        InteractablePlant* plant = MakePlant(T::Plant1, {2.f, 0.f, 0.f});
        // A plant with nothing to wilt still remembers its task.
        InteractablePlant* bare = MakePlant(T::Plant1, {3.f, 0.f, 0.f}, false);
        drops = 0;
        auto task = TaskThrough(c.steps);
        EventManager::Tasks::OnTaskActivated.Raise(task);
        // Half a second lets the stain's fade and the stem's wilt finish, since both are compared
        // with their end values to within 0.001.
        tw.StepSeconds(0.5f);
        for (SmellyArea* s : spots) {
            EXPECT_EQ(s->_colldier->enabled(), c.spotsArmed) << ToString(s->interactableType);
            EXPECT_EQ(s->smell->isEmitting(), c.spotsArmed);
            EXPECT_NEAR(s->render2D->material()->color.a, c.spotsArmed ? 1.f : 0.f, 1e-3f);
            // This compares a comparison: an armed spot must hold this very task, and an unarmed
            // one must not.
            EXPECT_EQ(s->ThisTask() == task, c.spotsArmed);
        }
        EXPECT_NEAR(WiltScale(*plant), c.plantWilts ? InteractablePlant::kWiltedScale : 1.f, 1e-3f);
        EXPECT_EQ(plant->ThisTask() == task, c.plantRemembers);

        EventManager::Tasks::OnTaskCompleted.Raise(task);
        // 1.9 s stops just short of the 2 s delay and the next 0.2 s reaches 2.1 s, so the two
        // checks close in on the drop from both sides.
        tw.StepSeconds(1.9f);
        EXPECT_EQ(drops, 0) << "the drop waits 2 s";
        tw.StepSeconds(0.2f);
        EXPECT_EQ(drops, c.drops);
        // Completion must leave no task behind in any case, whether or not the object had
        // remembered one.
        for (SmellyArea* s : spots)
            EXPECT_EQ(s->ThisTask(), nullptr);
        EXPECT_EQ(plant->ThisTask(), nullptr);
        // Spots and plants left alive would hear the next case's activation and completion too,
        // and add their own drops to its count.
        for (auto* o : {&spots[0]->gameObject(), &spots[1]->gameObject(), &spots[2]->gameObject(),
                        &plant->gameObject(), &bare->gameObject()})
            world().DestroyImmediate(o);
    }
}

// What each spot adds to the spray: the first starts its task's game, the second sends the task's
// character off, the third neither. A second spot whose task has no character, or whose character
// nobody answers for, says so and still counts the spray.
TEST_F(SmellsAndPlantsTest, EachSpotSprayAddsItsOwnEffect) {
    struct Case {
        const char* what;
        InteractionTarget spot;
        bool taskHasCharacter;
        // False leaves out both the pupil and the manager, so a task can name a character that
        // nobody answers for.
        bool schoolAnswers;
        bool gameStarts;
        bool gestures;
        // Null skips the log check; such a case does not claim that the log stayed silent.
        const char* logLine;
    };
    const Case cases[] = {
        {"first spot", T::SmellSpot1, true, true, true, false, nullptr},
        {"second spot", T::SmellSpot2, true, true, false, true, nullptr},
        {"second spot, task without a character", T::SmellSpot2, false, true, false, false,
         "has no character"},
        {"second spot, nobody answers", T::SmellSpot2, true, false, false, false, "no character answers"},
        {"third spot", T::SmellSpot3, true, true, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmellyArea* spot = MakeSpot(c.spot, {0.f, 0.f, 2.f});
        InteractableStudent* pupil = c.schoolAnswers ? MakeStudent(TaskCharacter::Student2) : nullptr;
        // All cases use the full task, because a spot arms only for a task that ends at the third
        // spot, even when the first or second is the one sprayed.
        auto task = TaskThrough({T::SmellSpot1, T::SmellSpot2, T::SmellSpot3});
        if (c.taskHasCharacter) task->taskCharacters.push_back({TaskCharacter::Student2, nullptr});
        EventManager::Tasks::OnTaskActivated.Raise(task);
        tw.StepSeconds(0.3f);
        auto* perfume = MakeProp("Perfume", ItemType::Perfume, {0.3f, 1.2f, 0.5f});
        // Cleared after the arming, because SecondsUntil searches the whole list and would return
        // at once on an older entry.
        events.clear();
        gamesStarted.clear();
        spot->Interact(perfume);
        // No time is stepped between Interact and these two checks, so the collider and the smell
        // must go off within the call itself.
        EXPECT_FALSE(spot->_colldier->enabled()) << "off as the spray starts";
        EXPECT_FALSE(spot->smell->isEmitting());

        // The clock starts right after Interact, so this is the full length of the spray up to its
        // count, accepted from 3.9 to 4.0 s.
        const float used = SecondsUntil(eng::Format("Use Perfume {}", ToString(c.spot)));
        EXPECT_NEAR(used, 3.95f, 0.05f) << "the spray counts once the hand is done";
        // Leaves a moment for the effects that follow the use event before they are checked.
        tw.StepSeconds(0.1f);
        EXPECT_EQ(gamesStarted.size(), c.gameStarts ? 1u : 0u);
        // A failed EXPECT does not end the test, so this guard keeps an empty list from being
        // indexed.
        if (!gamesStarted.empty()) {
            EXPECT_EQ(gamesStarted[0], task);
        }
        if (pupil) {
            eng::Animator* a = pupil->gameObject().GetComponent<eng::Animator>();
            EXPECT_EQ(a->GetLayerWeight(1), c.gestures ? 1.f : 0.f);
            EXPECT_EQ(pupil->hasIdleAction, c.gestures) << "freed from the task to patrol";
        }
        if (c.logLine) {
            EXPECT_TRUE(tw.log().Saw(c.logLine));
        }
        EXPECT_TRUE(spot->sparkle->isPlaying());
        EXPECT_TRUE(perfume->gameObject().activeSelf()) << "the perfume stays in the hand";
        EXPECT_EQ(Heard("Sound Success2"), 1);
        world().DestroyImmediate(&spot->gameObject());
        world().DestroyImmediate(&perfume->gameObject());
        // MakeStudent creates pupil and manager together, so a pupil here means `school` is this
        // pass's manager. Both must go, or the "nobody answers" case would still find someone to
        // answer.
        if (pupil) {
            world().DestroyImmediate(&pupil->gameObject());
            world().DestroyImmediate(&school->gameObject());
        }
    }
}

// The player steps to a metre from the plant on the side they stood (onto its spot when they stood
// on it), turns to it within 0.4 s, and pours only once the view's 1 s pitch is over.
TEST_F(SmellsAndPlantsTest, WateringWalksAndTurnsThePlayerBeforeItPours) {
    struct Case {
        eng::Vector3 plantAt;
        // Worked from a player at the origin: a plant at x = 3 stops them one metre short at x =
        // 2, facing +x, which is yaw 90. A plant at z = -2 stops them at z = -1 with yaw 180. A
        // plant at the origin gives no direction, so position and yaw stay as they were.
        eng::Vector3 endsAt;
        float yaw;
    };
    const Case cases[] = {
        {{3.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, 90.f},
        {{0.f, 0.f, -2.f}, {0.f, 0.f, -1.f}, 180.f},
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 0.f},
    };
    eng::Transform& body = rig->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::Format("plant at {} {}", c.plantAt.x, c.plantAt.z));
        // The previous case moved and turned the body, and the expected end points hold only from
        // the origin with yaw 0.
        body.SetPosition({0.f, 0.f, 0.f});
        body.SetRotation(eng::Euler({0.f, 0.f, 0.f}));
        InteractablePlant* plant = MakePlant(T::Plant1, c.plantAt);
        EventManager::Tasks::OnTaskActivated.Raise(TaskThrough({T::Plant1}));
        tw.StepSeconds(0.3f);
        // The stem must really be wilted first, or the check that it is straight again at the end
        // would prove nothing.
        ASSERT_NEAR(WiltScale(*plant), InteractablePlant::kWiltedScale, 1e-3f);
        auto* can = MakeProp("Can", ItemType::FilledWaterCan, {0.3f, 1.2f, 0.5f});
        events.clear();
        plant->Interact(can);
        // Just past the 0.4 s allowed for the turn and well inside the 1 s pitch, so the walk is
        // over but the pour cannot have begun.
        tw.StepSeconds(0.45f);
        // The fixture has no floor: only the body's ground position is the walk's.
        const eng::Vector3 at = body.position();
        EXPECT_NEAR(glm::distance(eng::Vector3(at.x, 0.f, at.z), c.endsAt), 0.f, 1e-3f);
        const float yaw = body.eulerAngles().y;
        // The remainder folds full turns away: a yaw read as -180 against an expected 180 differs
        // by -360, which gives 0.
        EXPECT_NEAR(std::remainder(yaw - c.yaw, 360.f), 0.f, 0.5f);
        // The entries have no " (rig)" suffix, so this also shows that the arm rig was still off
        // when the two were raised.
        EXPECT_EQ(events, (std::vector<std::string>{"HideUI", "Lock"})) << "nothing poured yet";
        // 0.45 s of the 2 s have already been stepped, which leaves about 1.55 s to wait.
        EXPECT_NEAR(SecondsUntil("Use FilledWaterCan Plant1"), 2.f - 0.45f, 0.05f) << "1 s pitch, 1 s reach";
        EXPECT_TRUE(plant->splash->isPlaying());
        // SecondsUntil gives -1 on a timeout and 0 for an entry already in the list, so a value
        // above 0 means that control came back, and only after the pour had been counted.
        EXPECT_GT(SecondsUntil("Unlock"), 0.f);
        EXPECT_NEAR(WiltScale(*plant), 1.f, 1e-3f) << "straight again";
        EXPECT_TRUE(can->gameObject().activeSelf()) << "the can stays in the hand";
        world().DestroyImmediate(&plant->gameObject());
        world().DestroyImmediate(&can->gameObject());
    }
}

}  // namespace
}  // namespace game::test
