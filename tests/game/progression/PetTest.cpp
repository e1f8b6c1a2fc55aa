/*
 * Checks a pet's two behaviours: answering a use with its own clip, and the pop-in that
 * StartPowerup begins. The fixture records the names of played clips, and the tests step the
 * world's clock to follow the pop-in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backend/EngineTypes.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/framework/EventManager.h"
#include "game/progression/Pet.h"
#include "game/progression/ProgressionTypes.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using E = EventManager;

class PetTest : public ::testing::Test {
public:
    PetTest() {
        eng::RegisterEngineTypes();
        RegisterProgressionTypes();
        E::Sounds::PlaySoundOneShotClip.Attach(this, [this](std::shared_ptr<eng::AudioClip> c, float v) {
            // Sounds at a volume other than exactly 1 are left out, so the test also fixes the
            // volume.
            if (c && v == 1.f) played.push_back(c->name);
        });
        eng::SceneObject* o = tw.world().CreateObject("DogA");
        // Kept inactive until the position, agent and clip are set; the place it wakes at is the
        // one the pop-in returns it to.
        o->SetActive(false);
        o->transform().SetPosition({1.f, 0.f, 2.f});
        agent = o->AddComponent<eng::NavMeshAgent>();
        pet = o->AddComponent<Pet>();
        pet->_petAudio = eng::AudioClip::Create("bark", 10, 1, 44100);
        o->SetActive(true);
        tw.Step();
    }
    ~PetTest() override { E::Sounds::PlaySoundOneShotClip.DetachOwner(this); }

    eng::test::TestWorld tw;
    eng::NavMeshAgent* agent = nullptr;
    Pet* pet = nullptr;
    std::vector<std::string> played;
};

TEST_F(PetTest, Use_AnswersWithItsOwnSoundWithOrWithoutAnItem) {
    EXPECT_TRUE(pet->HasIdleAction());
    pet->IdleInteraction(nullptr);
    pet->InteractionAction(nullptr);
    EXPECT_EQ(played, (std::vector<std::string>{"bark", "bark"}));
}

TEST_F(PetTest, NoPowerupKeyReachesItAndItsDirectPopInWakesItFiveSecondsLater) {
    eng::Transform& t = pet->transform();
    // The broadcast event must leave the pet alone; only the direct call below starts the pop-in.
    E::Powerups::OnPowerupStart.Raise(PowerupType::Pet);
    EXPECT_EQ(t.localScale(), eng::Vector3{1.f});

    t.SetPosition({4.f, 0.f, 4.f});
    pet->StartPowerup(PowerupType::Pet);
    EXPECT_EQ(t.position(), (eng::Vector3{1.f, 0.f, 2.f}));
    EXPECT_EQ(t.localScale(), eng::Vector3{0.f});
    EXPECT_FALSE(agent->enabled());
    // At 4.9 s the pet is full size but its agent is still off; at 5.1 s the agent is on, which
    // brackets the five seconds.
    tw.StepSeconds(4.9f);
    EXPECT_NEAR(t.localScale().x, 1.f, 1e-3f);
    EXPECT_FALSE(agent->enabled());
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(agent->enabled());
}

}  // namespace
}  // namespace game::test
