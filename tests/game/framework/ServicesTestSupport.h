#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTypes.h"
#include "engine/backend/EngineTypes.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/SceneStartMusic.h"
#include "game/framework/SoundManager.h"
#include "game/framework/UtilityClass.h"
#include "game/interaction/InteractionTypes.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/rewards/RewardsTypes.h"
#include "game/screens/UI_HUDTypes.h"
#include "tests/support/TestWorld.h"

namespace game::test {

/// Records the one-shots and music starts that audio sources send to the sound output.
class ShotRecorder : public eng::NullAudioBackend {
public:
    explicit ShotRecorder(std::vector<std::string>& calls) : calls(calls) {}
    void Play(uint64_t, const eng::AudioClip& clip, float start, bool, float, float) override {
        calls.push_back("play " + clip.name + " @" + std::to_string(static_cast<int>(start * 10.f + 0.5f)));
    }
    void PlayOneShot(uint64_t, const eng::AudioClip& clip, float, float) override {
        calls.push_back("oneshot " + clip.name);
    }
    std::vector<std::string>& calls;
};

/// A fresh world whose preferences live in its own data folder, the real assets, and the process-wide
/// statics of the services put back afterwards.
class ServicesTest : public ::testing::Test {
public:
    ServicesTest() {
        eng::RegisterEngineTypes();
        RegisterFrameworkTypes();
        RegisterHudTypes();
        RegisterInteractionTypes();
        RegisterProgressionTypes();
        RegisterMinigamesTypes();
        RegisterRewardsTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        eng::AudioClip::SetFolder(tw.dataDir() / "audio");
        eng::AudioListener::SetVolume(1.f);
        eng::AudioBackend::Set(std::make_unique<ShotRecorder>(audio));
        eng::Device::Reset();
        UtilityClass::saveData.reset();
    }
    ~ServicesTest() override {
        eng::sdk::ShutdownSdks();
        eng::Time::SetTimeScale(1.f);
        eng::AudioBackend::Set(nullptr);
        eng::AudioClip::ClearCache();
        eng::Device::Reset();
        eng::Preferences::Close();
        eng::Resources::Clear();
        UtilityClass::saveData.reset();
        SoundManager::isLowMemory = nullptr;
        SceneStartMusic::time = 0.f;
    }

    /// The services the bootstrap scene carries, from their template.
    eng::SceneObject* MakeServices() { return eng::Resources::Instantiate("Services/GameServices"); }

    /// Replaces the scene with an empty one, as a scene change does.
    bool LoadNextScene() {
        auto path = tw.dataDir() / "Next.json";
        std::ofstream(path) << R"({"name": "Next", "objects": []})";
        return tw.LoadSceneFile(path.string());
    }

    std::vector<std::string> audio;
    eng::test::TestWorld tw;
};

}  // namespace game::test
