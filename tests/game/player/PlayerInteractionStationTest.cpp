/*
 * This test follows a rewarded ad from the hands to a power-up. An interaction with the station
 * makes the kit record an ad request, the test then calls the kit's stored reward and shown
 * callbacks itself, and recorders on the event hub show whether a power-up and a sound followed.
 * The callbacks arrive only when the test fires them, so the state between request and reward can
 * be checked.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/PlayerInteractionTypes.h"
#include "tests/game/player/PlayerInteractionTestSupport.h"
#include "tests/game/services/ZelkCoreWrapperTestFixture.h"

namespace game::test {
namespace {

/// The hands aimed at a power-up station, with the kit's rewarded answers given by hand.
class HandsStationTest : public FacadeFixture {
public:
    HandsStationTest() {
        RegisterPlayerInteractionTypes();
        eng::SceneObject* player = tw.world().CreateObject("Player", nullptr);
        // The player stays inactive until its camera is assigned, so the hands never come alive
        // without one.
        player->SetActive(false);
        eng::SceneObject* cam = tw.world().CreateObject("Main Camera", &player->transform());
        cam->transform().SetLocalPosition({0.f, 1.6f, 0.f});
        hands = player->AddComponent<PlayerInteractionHandler>();
        hands->camera = cam->AddComponent<eng::Camera>();
        player->SetActive(true);

        eng::SceneObject* s = tw.world().CreateObject("Station", nullptr);
        // The station sits at the camera's height, 1.6, and two units along +Z, straight down the
        // unturned view.
        s->transform().SetPosition({0.f, 1.6f, 2.f});
        s->AddComponent<eng::BoxCollider>();
        station = s->AddComponent<Station>();
    }
    ~HandsStationTest() override { eng::Layers::Reset(); }

    PlayerInteractionHandler* hands = nullptr;
    Station* station = nullptr;
};

TEST_F(HandsStationTest, Station_AsksForARewardedAdAndStartsItsPowerupOncePerReward) {
    StartKit();
    MakeFacade();
    kit->scripted = true;
    kit->loaded.insert(ZelkAdType::RewardedVideo);
    kit->calls.clear();
    Recorder<PowerupType> starts;
    starts.Listen(EventManager::Powerups::OnPowerupStart);
    Recorder<SoundEffect, float> sounds;
    sounds.Listen(EventManager::Sounds::PlaySoundOneShotEnum);

    hands->Interaction(true);
    EXPECT_EQ(station->stops, 1);
    EXPECT_EQ(kit->Count("R:Powerup_Sprint"), 1);
    EXPECT_TRUE(starts.calls.empty()) << "nothing starts before the reward";

    // The exchange empties the stored callback before calling it, so a request made from inside
    // the callback would not be wiped afterwards.
    std::exchange(kit->reward, {})(true);
    std::exchange(kit->shown, {})(true);
    ASSERT_EQ(starts.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(starts.calls[0]), PowerupType::Sprint);
    ASSERT_EQ(sounds.calls.size(), 1u);
    EXPECT_EQ(sounds.calls[0], std::make_tuple(SoundEffect::ActionPerformed, 1.f));

    hands->Interaction(true);
    std::exchange(kit->reward, {})(false);
    std::exchange(kit->shown, {})(true);
    // The count stays at the one start from the first ad, although this ad was shown to its end.
    EXPECT_EQ(starts.calls.size(), 1u) << "an ad without a reward starts nothing";
}

}  // namespace
}  // namespace game::test
