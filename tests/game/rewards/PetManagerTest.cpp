/*
 * Exercises the pet manager through the global pet events: placing a gameplay pet on the
 * controller, showing a preview on a stand, spawning the selected pet at scene start, recall and
 * release, and the staged arrival of the powerup pet. The fixture owns one controller and one
 * stand that outlive each manager, so the looped tests destroy the pet and its manager and reset
 * the controller between cases. Saved item states are static data that the fixture fills in and
 * clears again. Whether a pet roams is read from the controller's state machine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "game/framework/EventManager.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerTypes.h"
#include "game/progression/PatrolPoints.h"
#include "game/progression/PetController.h"
#include "game/progression/ProgressionTypes.h"
#include "game/rewards/PetManager.h"
#include "game/rewards/RewardsTypes.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/rewards/CustomizationTestSupport.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

// A pet manager over a controller and a preview stand, with the shipped pet models.
class Pets : public ::testing::Test {
protected:
    Pets() {
        eng::RegisterEngineTypes();
        RegisterFrameworkTypes();
        RegisterPlayerTypes();
        RegisterProgressionTypes();
        RegisterRewardsTypes();
        // A blank save means that no pet counts as selected until a test stores a state for it.
        UtilityClass::saveData = PlayerSaveData{};
        eng::SceneObject* c = tw.world().CreateObject("Controller");
        c->AddComponent<eng::NavMeshAgent>();
        c->AddComponent<PatrolPoints>();
        controller = c->AddComponent<PetController>();
        stand = tw.world().CreateObject("PreviewStand");
    }
    ~Pets() override { UtilityClass::saveData.reset(); }

    // Builds the manager on an inactive object and activates it last, so that code run on
    // activation finds the list, the references and the flag already set. The order of `ids`
    // matters, as it decides between several selected pets. All the items share one item type and
    // differ only by id.
    PetManager* MakeManager(bool gameplayPets, std::vector<std::string> ids = {"DogA", "CatA", "Pig"}) {
        eng::SceneObject* o = tw.world().CreateObject("PetManager");
        o->SetActive(false);
        auto* m = o->AddComponent<PetManager>();
        for (const auto& id : ids)
            m->petsData.push_back(MakeItem(id, CustomizationItems::DogA, UnlockType::Ad));
        m->petController = eng::Ref<PetController>(controller);
        m->customizationPetParent = eng::Ref<eng::Transform>(&stand->transform());
        m->canInstantiateInGameplay = gameplayPets;
        o->SetActive(true);
        return m;
    }
    // Raise yields an empty optional when nobody answers, so a missing handler and a missing pet
    // both come back as null.
    eng::SceneObject* Current() { return EventManager::Pet::GetCurrentPet.Raise().value_or(nullptr); }
    std::string CurrentName() {
        eng::SceneObject* pet = Current();
        return pet ? pet->name : "";
    }
    // A state machine without a current state is how a stopped pet shows; the tests read this
    // instead of watching it move.
    bool Roaming() const { return controller->stateMachine.currentState != nullptr; }
    // This is more than a query: each call advances the world by one frame, so checks that depend
    // on the current frame belong before it.
    int LiveChildren(eng::Transform& t) {
        tw.Step();  // replaced models go at the end of the frame
        return t.childCount();
    }

    eng::test::TestWorld tw;
    PetController* controller = nullptr;
    eng::SceneObject* stand = nullptr;
};

TEST_F(Pets, GameplayAndPreviewRequestsGoWhereTheyShould) {
    struct Case {
        const char* name;
        bool gameplayPets;
        const char* before;    // gameplay pet placed first, "" for none
        const char* request;   // raised to both entries
        const char* gameplay;  // the current pet afterwards
        bool freshModel;       // the gameplay model is a new object
        const char* preview;   // the model on the stand afterwards
    };
    const Case cases[] = {
        {"a pet id places its model", true, "", "DogA", "DogA", true, "DogA"},
        {"another pet replaces the current one", true, "DogA", "CatA", "CatA", true, "CatA"},
        {"the pet already shown comes back fresh", true, "CatA", "CatA", "CatA", true, "CatA"},
        {"a non-pet id keeps the pet and empties the stand", true, "DogA", "Mom_Watch_Blue", "DogA", false,
         ""},
        {"a missing model keeps the pet and empties the stand", true, "DogA", "NoSuchPet", "DogA", false, ""},
        {"a scene without gameplay pets only shows the preview", false, "", "DogA", "", false, "DogA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PetManager* manager = MakeManager(c.gameplayPets);
        EXPECT_EQ(Current(), nullptr) << "nothing before any model was placed";
        if (*c.before) EventManager::Pet::InstantiateGameplayPet.Raise(c.before);
        // The stand already holds a Pig, so finding it empty later proves that the old preview was
        // removed, not merely that no new one was added.
        EventManager::Pet::InstantiateCustomizationPet.Raise("Pig");
        tw.Step();
        // Used only to compare addresses, never to reach the object. A replaced model lives until
        // the end of its frame and the comparison comes before the next step, so a new model
        // cannot have taken over the old address.
        eng::SceneObject* old = Current();
        // Behaviour is switched off by hand, so if the pet roams after the request, the new model
        // must have started it.
        controller->DisableAI();

        EventManager::Pet::InstantiateCustomizationPet.Raise(c.request);
        EventManager::Pet::InstantiateGameplayPet.Raise(c.request);
        EXPECT_EQ(CurrentName(), c.gameplay);
        if (*c.gameplay) {
            EXPECT_EQ(Current() != old, c.freshModel);
            EXPECT_EQ(Roaming(), c.freshModel) << "a new model starts the pet's behaviour";
            EXPECT_EQ(&Current()->transform().parent()->gameObject(), &controller->gameObject());
            EXPECT_EQ(Current()->transform().localPosition(), eng::Vector3{0.f})
                << "it rides on the controller";
        }
        // A count of one shows both that the new model is there and that the one it replaced is
        // gone.
        EXPECT_EQ(LiveChildren(controller->transform()), *c.gameplay ? 1 : 0);
        ASSERT_EQ(LiveChildren(stand->transform()), *c.preview ? 1 : 0);
        if (*c.preview) {
            eng::SceneObject& preview = stand->transform().GetChild(0)->gameObject();
            EXPECT_EQ(preview.name, c.preview);
            const int ui = eng::Layers::NameToLayer("UI");
            std::vector<eng::Transform*> all{&preview.transform()};
            // The whole model has to be on the UI layer, not just its root. The list grows while
            // it is walked, so the loop goes by index; push_back may move the storage and would
            // leave an iterator dangling.
            for (size_t i = 0; i < all.size(); ++i) {
                EXPECT_EQ(all[i]->gameObject().layer(), ui) << all[i]->gameObject().name;
                for (eng::Transform* child : all[i]->children())
                    all.push_back(child);
            }
        }
        // The pet hangs under the shared controller and not under the manager, so destroying the
        // manager would not take it along.
        if (eng::SceneObject* pet = Current()) tw.world().DestroyImmediate(pet);
        tw.world().DestroyImmediate(&manager->gameObject());
        // The controller lives on into the next case, so its reference is cleared together with
        // the model it was working with.
        controller->Animator = {};
    }
}

TEST_F(Pets, TheFirstSelectedPetOfTheListRoamsFromSceneStart) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, ItemState>> states;
        bool gameplayPets;
        const char* spawned;
    };
    const Case cases[] = {
        {"none selected, none spawned", {{"DogA", ItemState::Unlocked}}, true, ""},
        {"several selected: the list's order decides",
         {{"Pig", ItemState::Selected}, {"CatA", ItemState::Selected}},
         true,
         "CatA"},
        {"no gameplay pets in the scene", {{"DogA", ItemState::Selected}}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh save, a pet selected in one case would still be selected in the next.
        UtilityClass::saveData = PlayerSaveData{};
        // One case stores Pig before CatA while the manager's list runs DogA, CatA, Pig. CatA is
        // the one expected, so the manager's list decides and not the order of saving.
        for (const auto& [id, state] : c.states)
            UtilityClass::SetItemState(id, state);
        // The states must be stored before this call, because the manager picks its pet when the
        // scene starts.
        PetManager* manager = MakeManager(c.gameplayPets);
        tw.Step();
        EXPECT_EQ(CurrentName(), c.spawned);
        EXPECT_EQ(Roaming(), *c.spawned != 0);
        if (eng::SceneObject* pet = Current()) tw.world().DestroyImmediate(pet);
        tw.world().DestroyImmediate(&manager->gameObject());
        controller->Animator = {};
        controller->DisableAI();
    }
}

TEST_F(Pets, RecallStopsThePetAtTheNodeAndReleaseLetsItRoamFromThePlayer) {
    MakeManager(true);
    EventManager::Pet::InstantiateGameplayPet.Raise("DogA");
    eng::SceneObject* node = tw.world().CreateObject("WashNode");
    node->transform().SetPosition({4.f, 0.f, 2.f});
    node->transform().SetRotation(eng::Euler({0.f, 90.f, 0.f}));
    // The recall takes effect within the call: behaviour stops and the controller has the node's
    // position and rotation before any frame is stepped.
    EventManager::Pet::RecallPet.Raise(&node->transform());
    EXPECT_FALSE(Roaming());
    EXPECT_EQ(controller->transform().position(), node->transform().position());
    EXPECT_NEAR(controller->transform().eulerAngles().y, 90.f, 0.01f);
    tw.StepSeconds(2.f);
    EXPECT_FALSE(Roaming()) << "the pet waits at the node until it is released";
    EventManager::Pet::EnablePetMovement.Raise();
    EXPECT_TRUE(Roaming());
    // No player exists in this test, so the release logs that there is nobody to drop in front of
    // and must start the roaming anyway.
    EXPECT_TRUE(tw.log().Saw("No player to drop in front of."));
}

// The arrival on the fixed 1/60 s clock: a player to turn, the controller to place the visitor on.
TEST_F(Pets, ThePowerupPetPopsInForTwoSecondsGivesInputBackAndRoamsThreeSecondsLater) {
    eng::SceneObject* player = PlayerFixture::Build(tw.world(), {.body = true, .hands = false}).root;
    MakeManager(true);
    eng::SceneObject* spot = tw.world().CreateObject("Spot");
    // Placed along +x, so that facing it means a yaw of 90 degrees, which the last check relies
    // on.
    spot->transform().SetPosition({3.f, 0.f, 0.f});

    // A value of -1 marks a moment that has not come yet; the handlers copy `now` when they are
    // called.
    float now = 0.f, inputBack = -1.f, bark = -1.f, roams = -1.f;
    int disabled = 0;
    EventManager::InputEvents::DisableInput.Attach(this, [&] { ++disabled; });
    EventManager::InputEvents::EnableInput.Attach(this, [&] { inputBack = now; });
    EventManager::Sounds::PlaySoundOneShotEnum.Attach(this, [&](SoundEffect s, float) {
        if (s == SoundEffect::Dog) bark = now;
    });
    // No frame is stepped between this call and the loop, so the checks in between describe the
    // very start of the arrival: zero size, input off, controller at the spot, not roaming.
    EventManager::Pet::InstantiateGameplayrAdPet.Raise("CatA", &spot->transform());
    eng::SceneObject* pet = Current();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->name, "CatA");
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(pet->transform().localScale(), eng::Vector3{0.f});
    EXPECT_EQ(controller->transform().position(), spot->transform().position());
    EXPECT_FALSE(Roaming());
    // Six seconds of frames reach past the last expected moment, which is 2 s of show plus 3 s of
    // waiting = 5 s.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        tw.Step();
        now += 1.f / 60.f;
        if (roams < 0.f && Roaming()) roams = now;
    }
    // The tolerance is one and a half frames, 0.025 s. Handlers run inside Step, before `now`
    // moves on, so the times they note are one frame behind those taken after it.
    const float frame = 1.5f / 60.f;
    EXPECT_NEAR(bark, 2.f, frame) << "the show is 0.5 + 1 + 0.5 s";
    EXPECT_NEAR(inputBack, 3.f, frame) << "input returns when the final turn's pitch ends";
    EXPECT_NEAR(roams, 5.f, frame) << "the pet roams 3 s after the show";
    EXPECT_NEAR(pet->transform().localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(pet->transform().localPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.f, 0.5f) << "the player turned to face the pet";
    EventManager::InputEvents::DisableInput.DetachOwner(this);
    EventManager::InputEvents::EnableInput.DetachOwner(this);
    EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
}

}  // namespace
}  // namespace game::test
