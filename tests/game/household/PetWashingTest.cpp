/*
 * Checks the washing of a pet: which pet is called, how dirt fades under water, and when the step
 * is reported and the pet released. The fixture answers the pet events itself and offers one small
 * model whose materials and colliders the tests can inspect. A washing runs in a fixed order:
 * arming calls the pet, StartWashing lays a dirt material over its body, repeated UpdateWash calls
 * remove the dirt, and timers then finish the job. Progress is counted in calls to UpdateWash,
 * while the report and the release are measured in simulated seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/UtilityClass.h"
#include "game/household/InteractablePetWashing.h"
#include "game/rewards/CustomizationItemSO.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

/// The bath with three pets to choose from and a stand-in pet manager on the hub: it notes what it is
/// asked and hands out one pet model (a body under a controller with a collider).
class PetWashingTest : public ToolChoreTest {
public:
    PetWashingTest() {
        // The save data is shared static state, so it is dropped here and in the destructor; item
        // states set by one test would otherwise decide which pet another test gets.
        UtilityClass::saveData.reset();
        EventManager::Pet::InstantiateGameplayPet.Attach(this,
                                                         [this](std::string id) { Note("Spawn " + id); });
        EventManager::Pet::RecallPet.Attach(this, [this](eng::Transform*) { Note("Recall"); });
        EventManager::Pet::EnablePetMovement.Attach(this, [this] { Note("Release"); });
        // Reads model when the event is raised rather than when the handler is attached, so a test
        // can set it to null later and have no pet answer.
        EventManager::Pet::GetCurrentPet.Attach(this, [this]() -> eng::SceneObject* { return model; });

        eng::SceneObject* controller = world().CreateObject("PetController", nullptr);
        // The collider sits on the parent of the model. Washing has to switch it off for a while,
        // and the tests follow its state through this pointer.
        controllerCollider = controller->AddComponent<eng::BoxCollider>();
        model = world().CreateObject("DogA", &controller->transform());
        model->AddComponent<eng::Animator>();
        eng::SceneObject* body = world().CreateObject("Body", &model->transform());
        body->AddComponent<eng::MeshFilter>()->SetPrimitive("Cube");
        petBody = body->AddComponent<eng::MeshRenderer>();
        ownMaterial = std::make_shared<eng::Material>();
        // Keeping the original material allows an identity check after the washing: the body must
        // end with this very object, not with a copy.
        petBody->SetSharedMaterial(ownMaterial);

        eng::SceneObject* o = world().CreateObject("PetWashing", nullptr);
        o->SetActive(false);
        auto* trigger = o->AddComponent<eng::BoxCollider>();
        trigger->isTrigger = true;
        trigger->SetEnabled(false);
        washing = o->AddComponent<InteractablePetWashing>();
        washing->interactableType = InteractionTarget::PetWashing;
        washing->hasIdleAction = true;
        washing->trigger = trigger;
        washing->petPosition = Point("PetSpot", {1.f, 0.f, 0.f}, &o->transform());
        // The red values run 0.2, 0.4 and 0.6 in the order of the pets, so the colour of an
        // overlay tells which entry it was made from. petsData and dirtyMaterials are matched by
        // index and must be filled together.
        float shade = 0.2f;
        for (const char* id : {"DogA", "CatA", "Pig"}) {
            auto pet = std::make_shared<CustomizationItemSO>();
            pet->itemId = id;
            washing->petsData.push_back(pet);
            auto dirt = std::make_shared<eng::Material>();
            dirt->color = eng::Color{shade, 0.1f, 0.f, 1.f};
            shade += 0.2f;
            washing->dirtyMaterials.push_back(dirt);
        }
        o->SetActive(true);
        tw.Step();
    }
    ~PetWashingTest() override {
        EventManager::Pet::InstantiateGameplayPet.DetachOwner(this);
        EventManager::Pet::EnablePetMovement.DetachOwner(this);
        EventManager::Pet::RecallPet.DetachOwner(this);
        EventManager::Pet::GetCurrentPet.DetachOwner(this);
        UtilityClass::saveData.reset();
    }

    /// Frames of water on the pet until it is clean; -1 when it never is.
    int FramesToClean(int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            washing->UpdateWash();
            if (washing->dirtIntensity - washing->washProgress < InteractablePetWashing::kWashStep)
                return frame;
        }
        return -1;
    }

    InteractablePetWashing* washing = nullptr;
    eng::SceneObject* model = nullptr;
    eng::MeshRenderer* petBody = nullptr;
    eng::Collider* controllerCollider = nullptr;
    std::shared_ptr<eng::Material> ownMaterial;
};

// Only a pet the player owns is called; with none owned, the pet everyone starts with (the first).
TEST_F(PetWashingTest, ThePetCalledIsTheSelectedOneElseAnOwnedOneElseTheFirst) {
    struct Case {
        const char* what;
        ItemState dog, cat, pig;
        const char* called;
        int index;
    };
    // A selected pet wins over an owned one that comes earlier: cat unlocked and pig selected
    // gives index 2. Without a selection the first owned pet in list order is taken: cat default
    // and pig unlocked gives index 1.
    const Case cases[] = {
        {"none owned", ItemState::Locked, ItemState::Locked, ItemState::Locked, "DogA", 0},
        {"the cat is selected", ItemState::Unlocked, ItemState::Selected, ItemState::Locked, "CatA", 1},
        {"the pig is selected after an owned cat", ItemState::Locked, ItemState::Unlocked,
         ItemState::Selected, "Pig", 2},
        {"owned but none selected", ItemState::Locked, ItemState::Locked, ItemState::Unlocked, "Pig", 2},
        {"a default pet counts as owned", ItemState::Locked, ItemState::Default, ItemState::Unlocked, "CatA",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UtilityClass::SetItemState("DogA", c.dog);
        UtilityClass::SetItemState("CatA", c.cat);
        UtilityClass::SetItemState("Pig", c.pig);
        events.clear();
        // Can be called again and again without arming; each call must choose afresh from the
        // saved states, spawn the pet and only then recall it.
        washing->CallPet();
        EXPECT_EQ(events, (std::vector<std::string>{std::string("Spawn ") + c.called, "Recall"}));
        EXPECT_EQ(washing->selectedPetIndex, c.index);
    }
}

TEST_F(PetWashingTest, ArmingMarksTheSpotAndCallsThePet) {
    washing->EnableInteraction();
    EXPECT_TRUE(washing->trigger->enabled());
    EXPECT_EQ(events, (std::vector<std::string>{"Spawn DogA", "Recall"}));
}

// 0.01 a frame in single precision reaches 4 at the 400th frame, within a hundredth.
TEST_F(PetWashingTest, FourHundredFramesOfWaterWashThePetAndTheDirtFadesWithThem) {
    washing->EnableInteraction();
    washing->StartWashing();
    // The body now carries its own material at index 0 and the dirt at index 1. This is an
    // assertion because the next line reads index 1.
    ASSERT_EQ(petBody->sharedMaterials().size(), 2u);
    const auto overlay = petBody->sharedMaterials()[1];
    EXPECT_EQ(overlay->color.r, washing->dirtyMaterials[0]->color.r) << "the first pet's dirt";
    EXPECT_NE(overlay, washing->dirtyMaterials[0]) << "the overlay is a copy made for this washing";
    EXPECT_FALSE(controllerCollider->enabled()) << "the water must hit the body, not the controller";
    EXPECT_NE(petBody->gameObject().GetComponent<eng::MeshCollider>(), nullptr);

    for (int i = 0; i < 200; ++i)
        washing->UpdateWash();
    // Opacity falls in step with progress: 200 frames at 0.01 make 2 of 4, which leaves 1 - 2 / 4
    // = 0.5.
    EXPECT_NEAR(overlay->color.a, 0.5f, 1e-4f);
    // The count goes on from the 200 frames above, so 200 more bring the total to 400.
    EXPECT_EQ(FramesToClean(), 200);
    EXPECT_LE(washing->washProgress, washing->dirtIntensity);
    const float finalProgress = washing->washProgress;
    // One call past the end: progress must stay exactly as it was, or it could climb beyond the
    // amount of dirt.
    washing->UpdateWash();
    EXPECT_EQ(washing->washProgress, finalProgress) << "a clean pet takes no more water";
    EXPECT_TRUE(controllerCollider->enabled());
}

TEST_F(PetWashingTest, TheStepIsReportedFiveSecondsAfterTheLastSplashAndThePetIsFreeAfterTen) {
    washing->EnableInteraction();
    washing->StartWashing();
    ASSERT_EQ(FramesToClean(), 400);
    // Cleared after the last splash, so the waits and the unlock count below concern only what
    // follows the washing.
    events.clear();
    const float report = SecondsUntil("Use None PetWashing", 20.f);
    EXPECT_NEAR(report, InteractablePetWashing::kReportSeconds, 0.05f);
    // The second wait starts where the first ended, so the two are added: about 5 s to the report
    // and 5 s more to the release make 10 s from the last splash.
    EXPECT_NEAR(report + SecondsUntil("Release", 20.f), InteractablePetWashing::kReleaseSeconds, 0.05f);
    ASSERT_EQ(petBody->sharedMaterials().size(), 1u);
    EXPECT_EQ(petBody->sharedMaterials()[0], ownMaterial);
    // The count covers both the report and the release, so the player must be unlocked once in all
    // and not again by the later timer.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Unlock"), 1);
    EXPECT_FALSE(washing->washing());
}

// The same scene, a later day: the new washing starts clean of the old one's progress.
TEST_F(PetWashingTest, ASecondWashingNeedsTheFullAmountAgain) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        washing->EnableInteraction();
        washing->StartWashing();
        EXPECT_EQ(washing->washProgress, 0.f);
        EXPECT_EQ(FramesToClean(), 400);
        // 11 s outlast the release at 10 s, so the second round begins after the first washing has
        // fully ended.
        tw.StepSeconds(11.f);
    }
}

// Without a pet to wash the spray could never finish: the player is given back at once.
TEST_F(PetWashingTest, WithNoPetAnsweringThePlayerIsGivenBackAtOnce) {
    model = nullptr;
    washing->EnableInteraction();
    // Arming logs its own requests even with no pet to answer; they are removed so that the lock
    // counts cover StartWashing alone.
    events.clear();
    washing->StartWashing();
    EXPECT_FALSE(washing->washing());
    // The player is locked once and unlocked once within the same call. No time is stepped, so the
    // way out cannot depend on a timer.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Lock"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Unlock"), 1);
}

}  // namespace
}  // namespace game::test
