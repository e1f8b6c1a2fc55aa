#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/setup/AppSetup.h"
#include "app/setup/ProgressScenarioCommands.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/EngineTypes.h"
#include "engine/backend/ScenarioScript.h"
#include "engine/backend/SimulatedInput.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/UIManager.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerMovementData.h"
#include "game/player/PlayerTypes.h"
#include "tests/support/TestWorld.h"

namespace game::test {

/// Counts one-shots by clip name, so tests can hear footsteps and landings.
class RecordingAudio : public eng::NullAudioBackend {
public:
    void PlayOneShot(uint64_t, const eng::AudioClip& clip, float gain, float) override {
        ++(*plays)[clip.name];
        lastGain = gain;
    }
    std::shared_ptr<std::map<std::string, int>> plays = std::make_shared<std::map<std::string, int>>();
    float lastGain = 0.f;
};

/// A fresh world with the engine's and the player's types, a recording audio back end and clean input.
class PlayerTest : public ::testing::Test {
public:
    PlayerTest() {
        eng::RegisterEngineTypes();
        RegisterFrameworkTypes();
        RegisterPlayerTypes();
        eng::Screen::Reset();
        eng::InputState::Instance().Reset();
        auto audio = std::make_unique<RecordingAudio>();
        plays = audio->plays;
        eng::AudioBackend::Set(std::move(audio));
    }
    ~PlayerTest() override {
        eng::AudioBackend::Set(nullptr);
        eng::InputState::Instance().Reset();
        eng::Screen::Reset();
        eng::Layers::Reset();
    }

    int Plays(const std::string& clip) const {
        auto it = plays->find(clip);
        return it == plays->end() ? 0 : it->second;
    }

    /// A flat static floor whose top is at y = 0.
    eng::SceneObject& Ground() {
        eng::SceneObject& g = *tw.world().CreateObject("Ground");
        g.transform().SetPosition({0.f, -0.5f, 0.f});
        g.transform().SetLocalScale({200.f, 1.f, 200.f});
        g.AddComponent<eng::BoxCollider>();
        return g;
    }

    /// The player body as the rig has it: feet at its position, facing +Z.
    MovementController& Body(eng::Vector3 feet = {0.f, 0.f, 0.f}) {
        eng::SceneObject& o = *tw.world().CreateObject("Player");
        o.transform().SetPosition(feet);
        auto& cc = *o.AddComponent<eng::CharacterController>();
        cc.radius = 0.35f;
        cc.height = 1.8f;
        cc.center = {0.f, 0.9f, 0.f};
        o.AddComponent<eng::AudioSource>()->playOnAwake = false;
        auto& m = *o.AddComponent<MovementController>();
        m.playerMovementData = data;
        m.m_LandSound = eng::AudioClip::Tone("Land", 0.1f);
        m.m_JumpSound = eng::AudioClip::Tone("Jump", 0.1f);
        return m;
    }

    static eng::Vector2 Horizontal(const eng::Vector3& v) { return {v.x, v.z}; }

    eng::test::TestWorld tw;
    std::shared_ptr<PlayerMovementData> data = std::make_shared<PlayerMovementData>();
    std::shared_ptr<std::map<std::string, int>> plays;
};

/// The gameplay level as the game loads it: every game type and scenario command, the real assets.
class PlayerLevelTest : public PlayerTest {
public:
    PlayerLevelTest() {
        app::RegisterAllTypes();
        eng::SimulatedInput::RegisterScenarioCommands();
        app::RegisterScenarioCommands();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
    }
    ~PlayerLevelTest() override { UIManager::ResetOpenCount(); }

    /// Loads the gameplay level, lets it settle for two frames and returns its first T (null if none).
    template <class T>
    T* LoadLevel() {
        app::SeedReturningPlayer();
        EXPECT_TRUE(tw.LoadScene(3));
        tw.Step(2);
        return tw.world().FindObjectOfType<T>();
    }

    /// Steps the script, then the world, a frame at a time while the script runs, for at most `maxFrames`.
    void RunFrames(eng::ScenarioScript& script, int maxFrames) {
        for (int i = 0; i < maxFrames && script.status() == eng::ScenarioScript::Status::Running; ++i) {
            script.Step(tw.world(), tw.frameSeconds);
            tw.Step();
        }
    }
};

}  // namespace game::test
