/*
 * Covers the people of the school and the daughter: role lookup, injury nodes and voice lines, the
 * frozen start, the combing sequence and the receptionist's pose loop. Each test builds its own
 * small scene in a fresh world, usually keeping an object inactive until its components are wired.
 * It then drives the scene through events or Interact and steps time to look at the stages in
 * between. Listeners are attached under `this` and are cleared together by the fixture's
 * destructor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/audio/AudioClip.h"
#include "engine/backend/EngineTypes.h"
#include "engine/core/Event.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/progression/AIManager.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_Daughter.h"
#include "game/progression/BaseStateMachine.h"
#include "game/progression/DayManager.h"
#include "game/progression/InteractableReceptionist.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/StateMachineAssets.h"
#include "tests/game/progression/CharacterTestSupport.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using E = EventManager;

class SchoolAndDaughterTest : public ::testing::Test {
protected:
    SchoolAndDaughterTest() {
        eng::RegisterEngineTypes();
        RegisterProgressionTypes();
        // Preferences live in the test world's own data directory, so the day number that a test
        // writes stays in there.
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
    }
    ~SchoolAndDaughterTest() override {
        eng::Preferences::Close();
        // Handlers attached by the tests capture locals by reference, so they must be gone before
        // another test raises the same events.
        eng::EventBase::ResetAll();
    }
    eng::test::TestWorld tw;
};

TEST_F(SchoolAndDaughterTest, StudentRegister_AnswersRolesAndLogsOneNobodyPlays) {
    auto* student = tw.world().CreateObject("Student1")->AddComponent<InteractableStudent>();
    auto* school = tw.world().CreateObject("AIManager")->AddComponent<AIManager>();
    school->allStudents.push_back({TaskCharacter::Student1, eng::Ref<InteractableStudent>(student)});
    EXPECT_EQ(E::Character::GetAIByName.Raise(TaskCharacter::Student1).value_or(nullptr), student);
    // The fallback is chosen to fail: had nobody answered, value_or would give `student`, so null
    // here proves that the register replied with "no one". The line above does the reverse with a
    // null fallback.
    EXPECT_EQ(E::Character::GetAIByName.Raise(TaskCharacter::Teacher).value_or(student), nullptr);
    EXPECT_TRUE(tw.log().Saw("AIManager: no student plays Teacher; lookup skipped"));
}

TEST_F(SchoolAndDaughterTest, Student_InjuryNodesAndVoiceLines) {
    auto* student = tw.world().CreateObject("Student2")->AddComponent<InteractableStudent>();
    // Spray gives null without a log line, whereas the missing GlassShard further down is
    // reported.
    EXPECT_EQ(student->GetInjuryPos(InjuryType::Spray), nullptr);
    EXPECT_FALSE(tw.log().Saw("Student Does Not Have"));
    eng::SceneObject* knee = tw.world().CreateObject("Knee");
    student->injuries.push_back({InjuryType::Stitch, eng::Ref<eng::Transform>(&knee->transform())});
    EXPECT_EQ(student->GetInjuryPos(InjuryType::Stitch), &knee->transform());
    EXPECT_EQ(student->GetInjuryPos(InjuryType::GlassShard), nullptr);
    EXPECT_TRUE(tw.log().Saw("Student Does Not Have: GlassShard Injury"));

    std::vector<std::string> played;
    E::Sounds::PlaySoundOneShotClip.Attach(
        this, [&](std::shared_ptr<eng::AudioClip> c, float) { played.push_back(c->name); });
    student->expressionSounds.push_back({ExpressionSounds::Yeah, {eng::AudioClip::Tone("yeah", 0.1f)}});
    // Failure is listed with no clips, and Scold below isn't listed at all. Both must stay silent,
    // leaving "yeah" as the only sound.
    student->expressionSounds.push_back({ExpressionSounds::Failure, {}});
    student->GiveExpression(Expression::Smile, ExpressionSounds::Yeah, 1.f);
    student->GiveExpression(Expression::Sad, ExpressionSounds::Failure, 1.f);
    student->GiveExpression(Expression::Sad, ExpressionSounds::Scold, 1.f);
    EXPECT_EQ(played, std::vector<std::string>{"yeah"});
}

TEST_F(SchoolAndDaughterTest, Daughter_StartsFrozenOnTheFirstTwoDaysUntilReleased) {
    for (int day : {0, 1, 2}) {
        SCOPED_TRACE(day);
        // The day has to be stored before the object is activated, since the frozen state is
        // checked straight after activation.
        eng::Preferences::SetInt(DayManager::kCurrentDayKey, day);
        eng::SceneObject* o = tw.world().CreateObject("Daughter");
        o->SetActive(false);
        auto* machine = o->AddComponent<BaseStateMachine>();
        machine->character = TaskCharacter::Daughter;
        machine->_initialState = std::make_shared<State>();
        o->AddComponent<AI_Daughter>()->character = TaskCharacter::Daughter;
        o->SetActive(true);
        // Days 0 and 1 start idle, day 2 does not. The release below must leave the machine moving
        // in either case.
        EXPECT_EQ(machine->isIdle, day <= 1);
        BaseStateMachine::EnableMovement.Raise(TaskCharacter::Daughter);
        EXPECT_FALSE(machine->isIdle);
        // Daughters from earlier passes are not destroyed, only switched off, before the next one
        // is made.
        o->SetActive(false);
    }
}

TEST_F(SchoolAndDaughterTest, Daughter_CombLeadsThePlayerGuidesTheHandAndThenTakesTheComb) {
    eng::SceneObject* playerRoot = tw.world().CreateObject("Player");
    playerRoot->SetActive(false);
    auto* refs = playerRoot->AddComponent<PlayerReferenceManager>();
    auto* rig = playerRoot->AddComponent<eng::RigBuilder>();
    // The rig starts disabled, so finding it enabled later shows that the interaction switched it
    // on.
    rig->SetEnabled(false);
    auto* ik = playerRoot->AddComponent<eng::TwoBoneIKConstraint>();
    eng::SceneObject* ikTarget = tw.world().CreateObject("IkTarget");
    ik->target = &ikTarget->transform();
    refs->playerRigBuilder = rig;
    refs->twoBoneIKConstraint = ik;
    tw.world().CreateObject("Camera")->transform().SetParent(&playerRoot->transform());
    playerRoot->SetActive(true);
    auto* game = tw.world().CreateObject("GameManager")->AddComponent<GameManager>();
    game->PlayerReferenceManager = refs;

    eng::SceneObject* o = tw.world().CreateObject("Daughter");
    auto* daughter = o->AddComponent<AI_Daughter>();
    daughter->character = TaskCharacter::Daughter;
    daughter->interactableType = InteractionTarget::Daughter;
    daughter->requiredItems = {ItemType::Comb};
    eng::SceneObject* stand = tw.world().CreateObject("Stand");
    stand->transform().SetPosition({1.f, 0.f, 2.f});
    eng::SceneObject* hand = tw.world().CreateObject("Hand");
    daughter->playerStandPos = &stand->transform();
    daughter->playerLookTarget = &o->transform();
    daughter->handTarget = &hand->transform();

    std::vector<std::string> seen;
    E::InputEvents::DisableInput.Attach(this, [&] { seen.push_back("input off"); });
    E::InputEvents::EnableInput.Attach(this, [&] { seen.push_back("input on"); });
    E::Interactions::ItemUseEvent.Attach(this,
                                         [&](ItemType i, InteractionTarget) { seen.push_back(ToString(i)); });
    auto* comb = tw.world().CreateObject("Comb")->AddComponent<FakePickable>();
    comb->type = ItemType::Comb;
    daughter->Interact(comb);
    // Interact takes the input away at once, but the comb does not count as used until the
    // sequence is over.
    EXPECT_EQ(seen, std::vector<std::string>{"input off"});
    // First stage: within 0.75 s the player root has been led to the stand position, to a
    // hundredth of a unit.
    tw.StepSeconds(0.75f);
    EXPECT_NEAR(glm::length(playerRoot->transform().position() - eng::Vector3{1.f, 0.f, 2.f}), 0.f, 0.01f);
    EXPECT_TRUE(rig->enabled());
    // Second stage, 1.75 s in: the arm's weight is rising and the IK target sits on the daughter's
    // hand.
    tw.StepSeconds(1.f);
    EXPECT_GT(ik->weight, 0.1f);
    EXPECT_NEAR(glm::length(ikTarget->transform().position() - hand->transform().position()), 0.f, 0.01f);
    // At 3.75 s the sequence is over and the arm is released.
    tw.StepSeconds(2.f);
    EXPECT_FALSE(rig->enabled());
    EXPECT_EQ(ik->weight, 0.f);
    // The order is part of the check: input comes back before the use of the comb is reported.
    EXPECT_EQ(seen, (std::vector<std::string>{"input off", "input on", "Comb"}));
    // The stand is at z = 2, so the player ends half a unit away from it along z.
    EXPECT_NEAR(playerRoot->transform().position().z, 1.5f, 0.01f);
    EXPECT_EQ(daughter->CurrentState(), AIStates::PerformTask);
}

TEST_F(SchoolAndDaughterTest, Receptionist_LoopsDeskPosesAndLooksUpForFiveSecondsWhenTapped) {
    // The animator controller is loaded from the real asset folder, so the root must be set before
    // the Load call.
    eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
    eng::SceneObject* o = tw.world().CreateObject("Receptionist");
    o->SetActive(false);
    auto* animator = o->AddComponent<eng::Animator>();
    animator->controller = eng::AssetDatabase::Load<eng::AnimatorController>("Characters/CharacterAnimator");
    o->AddComponent<AI_Animator>();
    auto* desk = o->AddComponent<InteractableReceptionist>();
    desk->hasIdleAction = true;
    int registered = 0;
    // Attached before activation, so a registration made while waking up would be counted; the
    // expected count is zero.
    E::Interactions::InteractableRegister.Attach(this,
                                                 [&](InteractionTarget, BaseInteractable*) { ++registered; });
    o->SetActive(true);
    // Gives the name of the state that layer 0 is in, or "?" when it is none of the four, which
    // makes the set comparison fail instead of passing unnoticed.
    auto pose = [&] {
        for (const char* name : {"SitIdle", "Typing", "LookAround", "Movement"})
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(name)) return std::string(name);
        return std::string("?");
    };
    std::set<std::string> poses;
    // Twelve samples, 10 s apart, cover two minutes of the loop. The set must end up with exactly
    // the two desk poses, so SitIdle may not turn up without a tap.
    for (int i = 0; i < 12; ++i) {
        tw.StepSeconds(10.f);
        poses.insert(pose());
    }
    EXPECT_EQ(poses, (std::set<std::string>{"Typing", "LookAround"}));
    EXPECT_EQ(registered, 0);

    desk->Interact(nullptr);
    tw.StepSeconds(0.5f);
    EXPECT_EQ(pose(), "SitIdle");
    tw.StepSeconds(4.f);
    EXPECT_EQ(pose(), "SitIdle") << "the loop waits while the receptionist looks up";
    // The pose holds at 0.5 s and at 4.5 s after the tap. At 16.5 s the five seconds are long past
    // and the loop has had time to move on.
    tw.StepSeconds(12.f);
    EXPECT_NE(pose(), "SitIdle");
}

}  // namespace
}  // namespace game::test
