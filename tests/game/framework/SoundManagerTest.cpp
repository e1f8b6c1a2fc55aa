/*
 * Drives the sound service through its events and reads the outcome from three places: the mixer's
 * decibel levels, the background music source, and the list of calls kept by the recording audio
 * output. Tests first make the service from its template and step one frame, since the stored
 * volumes reach the mixer then. The music position tests add a recorder whose static time outlives
 * the object that writes it. The last tests check the real effect table and that one service lives
 * on across scenes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/sdk/Sdk.h"
#include "game/framework/EventManager.h"
#include "game/framework/KitRemoteConfig.h"
#include "game/framework/SceneStartMusic.h"
#include "game/framework/SoundData.h"
#include "game/framework/SoundManager.h"
#include "game/framework/UserPrefs.h"
#include "tests/game/framework/RemoteValues.h"
#include "tests/game/framework/ServicesTestSupport.h"

namespace game::test {
namespace {

using Sounds = EventManager::Sounds;

// Adds helpers for a running service. Preferences that the first frame should pick up must be
// written before Service() is called, as it steps the world.
class SoundManagerTest : public ServicesTest {
public:
    /// The service from its template, past its first frame.
    SoundManager& Service() {
        EXPECT_NE(MakeServices(), nullptr);
        tw.Step();
        EXPECT_NE(SoundManager::Instance(), nullptr);
        return *SoundManager::Instance();
    }
    float Db(const char* parameter) {
        // A level outside the range these tests expect, so a parameter the mixer does not know
        // cannot pass as a real reading.
        float dB = 999.f;
        EXPECT_TRUE(SoundManager::Instance()->_mixer->GetFloat(parameter, dB)) << parameter;
        return dB;
    }
    int Shots() const {
        // The list only grows and also holds "play" entries for music, so tests compare the count
        // before and after an action instead of using it directly.
        return static_cast<int>(std::count_if(audio.begin(), audio.end(),
                                              [](const std::string& c) { return c.starts_with("oneshot"); }));
    }
};

TEST_F(SoundManagerTest, SliderToDecibels_MutesUpToTheThresholdThenClimbsToFullLevel) {
    // The rows above the threshold fit straight lines: effects -80 + 85 * slider and music -80 +
    // 70 * slider. For 0.73 that gives -80 + 62.05 = -17.95 and -80 + 51.1 = -28.9. At 0.72 both
    // are still mute, and 1.5 gives the same levels as 1.
    struct Case {
        float slider, effectsDb, musicDb;
    } cases[] = {{0.f, -80.f, -80.f},      {0.5f, -80.f, -80.f}, {0.72f, -80.f, -80.f},
                 {0.73f, -17.95f, -28.9f}, {1.f, 5.f, -10.f},    {1.5f, 5.f, -10.f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(SoundManager::EffectsVolumeToDb(c.slider), c.effectsDb, 1e-3f) << c.slider;
        EXPECT_NEAR(SoundManager::MusicVolumeToDb(c.slider), c.musicDb, 1e-3f) << c.slider;
    }
}

TEST_F(SoundManagerTest, LowMemSounds_OnlyTheIntegerOneAllowsClipsInLowMemory) {
    // Spaces around the number are accepted, but other integers, a decimal form, plain words and
    // empty text all read as not allowed.
    struct Case {
        const char* text;
        bool allowed;
    } cases[] = {{"1", true},  {"0", false},   {"abc", false}, {" 1 ", true},
                 {"2", false}, {"1.0", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(SoundManager::ParseLowMemSounds(c.text), c.allowed) << '"' << c.text << '"';
}

TEST_F(SoundManagerTest, FirstFrame_AppliesTheStoredVolumesToTheMixer) {
    // Stored before the service exists, so only its first frame can bring these values to the
    // mixer.
    UserPrefs::SetSoundVolume(0.73f);
    UserPrefs::SetMusicVolume(1.f);
    Service();
    EXPECT_NEAR(Db(SoundManager::SoundEffects), -17.95f, 1e-3f);
    EXPECT_NEAR(Db(SoundManager::Sounds3d), -17.95f, 1e-3f);
    EXPECT_NEAR(Db(SoundManager::BgMusic), -10.f, 1e-3f);

    // The setters change the mixer at once and store the slider position, not the decibels: music
    // at 0.5 is mute at -80 dB yet is stored as 0.5.
    SoundManager::Instance()->SetGameSound(1.f);
    SoundManager::Instance()->SetBGMusic(0.5f);
    EXPECT_NEAR(Db(SoundManager::SoundEffects), 5.f, 1e-3f);
    EXPECT_NEAR(Db(SoundManager::BgMusic), -80.f, 1e-3f);
    EXPECT_FLOAT_EQ(UserPrefs::soundVolume(), 1.f);
    EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.5f);
}

TEST_F(SoundManagerTest, RemoteConfiguration_IsReadOnEveryUpdateAndLogged) {
    SoundManager& sm = Service();
    EXPECT_TRUE(sm._canPlaySoundOnLowMem) << "true until remote values arrive";

    // Delivering the value alone must change nothing. The service reads it when the kit raises its
    // own update event, and "abc" then counts as not allowed.
    DeliverRemoteValue(tw, SoundManager::LowMemSoundsKey, "abc");
    EXPECT_TRUE(sm._canPlaySoundOnLowMem)
        << "the analytics service's own report is not the kit's announcement";
    KitRemoteConfig::OnRemoteConfigsUpdated.Raise();
    EXPECT_FALSE(sm._canPlaySoundOnLowMem);
    EXPECT_TRUE(tw.log().Saw("Zelk >> lowMemorySound False"));
}

TEST_F(SoundManagerTest, NamedEffects_PlayOnlyWithSoundOnAndAClipInTheTable) {
    SoundManager& sm = Service();
    auto table = std::make_shared<SoundData>();
    // A table with a single row, so that any other effect, such as Quack below, has no clip to
    // play.
    table->audioClips = {{SoundEffect::ItemPick, "pick", 500.f}};
    sm.soundsData = table;

    // Only a stored volume of exactly 0 stops the shot in these rows. At 0.5 the mixer is at -80
    // dB, so the shot is sent but not heard.
    struct Case {
        const char* name;
        float storedVolume;
        SoundEffect effect;
        bool plays;
    } cases[] = {{"sound off", 0.f, SoundEffect::ItemPick, false},
                 {"muted by the mixer but played", 0.5f, SoundEffect::ItemPick, true},
                 {"full volume", 1.f, SoundEffect::ItemPick, true},
                 {"no row in the table", 1.f, SoundEffect::Quack, false}};
    for (const auto& c : cases) {
        UserPrefs::SetSoundVolume(c.storedVolume);
        int before = Shots();
        Sounds::PlaySoundOneShotEnum.Raise(c.effect, 1.f);
        EXPECT_EQ(Shots() - before, c.plays ? 1 : 0) << c.name;
    }
    EXPECT_TRUE(table->GetClip(SoundEffect::ItemPick)->isPlaceholder) << "no pick.wav, so a tone";
}

TEST_F(SoundManagerTest, ClipOneShots_AreSilencedInLowMemoryOnlyWhenTheRemoteValueSaysSo) {
    SoundManager& sm = Service();
    auto table = std::make_shared<SoundData>();
    table->audioClips = {{SoundEffect::Hint, "hint", 600.f}};
    sm.soundsData = table;
    auto clip = eng::AudioClip::Tone("laugh", 0.2f);
    // The hook below reads this local by reference, so each case can switch the memory state. It
    // may be called only while this test body runs; the fixture's destructor clears it.
    bool lowMemory = false;
    SoundManager::isLowMemory = [&] { return lowMemory; };

    // Of these combinations only low memory without remote permission silences a clip; either
    // condition alone is not enough.
    struct Case {
        bool lowMemory, allowedRemotely;
        int clipShots;
    } cases[] = {{false, false, 1}, {true, true, 1}, {true, false, 0}};
    for (const auto& c : cases) {
        lowMemory = c.lowMemory;
        sm._canPlaySoundOnLowMem = c.allowedRemotely;
        int before = Shots();
        Sounds::PlaySoundOneShotClip.Raise(clip, 1.f);
        EXPECT_EQ(Shots() - before, c.clipShots) << c.lowMemory << c.allowedRemotely;
        before = Shots();
        Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Hint, 1.f);
        EXPECT_EQ(Shots() - before, 1) << "named effects ignore the low-memory switch";
    }
    // With memory plentiful again, the stored volume of 0 is the only thing left that can stop the
    // clip.
    UserPrefs::SetSoundVolume(0.f);
    lowMemory = false;
    int before = Shots();
    Sounds::PlaySoundOneShotClip.Raise(clip, 1.f);
    EXPECT_EQ(Shots(), before) << "sound off";
}

TEST_F(SoundManagerTest, Music_ChangesTrackOnlyForAnotherClipAndStartsWhereAsked) {
    SoundManager& sm = Service();
    auto menu = eng::AudioClip::Tone("menu", 30.f);
    auto game = eng::AudioClip::Tone("game", 30.f);
    // The arguments are the clip, the volume and the start position in seconds.
    Sounds::ChangeAndPlayMusic.Raise(menu, 0.8f, 4.f);
    eng::AudioSource& music = *sm._bgSource;
    EXPECT_EQ(music.clip, menu);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 4.f, 1e-4f);
    EXPECT_FLOAT_EQ(music.volume(), 0.8f);

    tw.StepSeconds(1.f);
    // The repeated request asks for volume 0.2 and position 0, and both must be ignored because
    // the clip is already the current one.
    float playedTo = music.time();
    Sounds::ChangeAndPlayMusic.Raise(menu, 0.2f, 0.f);
    EXPECT_FLOAT_EQ(music.time(), playedTo) << "the same track keeps playing";
    EXPECT_FLOAT_EQ(music.volume(), 0.8f);

    // No frame is stepped from here to the resume, so the position must still equal playedTo
    // exactly.
    Sounds::PauseMusic.Raise();
    Sounds::ChangeAndPlayMusic.Raise(menu, 1.f, 0.f);
    EXPECT_TRUE(music.isPaused()) << "the same track stays paused";
    Sounds::ResumeMusic.Raise();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.time(), playedTo) << "resuming continues, it does not restart";

    Sounds::ChangeAndPlayMusic.Raise(game, 1.f, 2.5f);
    EXPECT_EQ(music.clip, game);
    EXPECT_NEAR(music.time(), 2.5f, 1e-4f);
}

TEST_F(SoundManagerTest, OpeningMusic_PositionIsRecordedForTheNextScene) {
    // This recorder is given a source of its own, so no sound service is needed for it to write
    // the static time.
    auto* source = tw.world().CreateObject("MenuMusic")->AddComponent<eng::AudioSource>();
    source->clip = eng::AudioClip::Tone("opening", 30.f);
    auto* recorder = source->gameObject().AddComponent<SceneStartMusic>();
    recorder->mainMenuMusic = source;
    source->Play();
    tw.Step();
    tw.StepSeconds(2.f);
    // The recorded position may differ from the source by up to a thirtieth of a second.
    EXPECT_NEAR(SceneStartMusic::time, source->time(), 1.f / 30.f);
    EXPECT_GT(SceneStartMusic::time, 1.5f);
}

TEST_F(SoundManagerTest, OpeningMusic_AMenuPicksItUpWhereItWasLeftAfterAnotherScenesMusic) {
    Service();
    eng::AudioSource& music = *SoundManager::Instance()->_bgSource;
    auto opening = eng::AudioClip::Tone("opening", 30.f);
    auto gameplay = eng::AudioClip::Tone("gameplay", 30.f);
    // Makes a menu object and steps once, so that its component can ask for the opening music
    // before the caller looks at the source.
    auto enterMenu = [&] {
        // A menu scene without a source of its own follows the sound service's music source.
        auto* menu = tw.world().CreateObject("MenuMusic")->AddComponent<SceneStartMusic>();
        menu->musicClip = opening;
        tw.Step();
        return menu;
    };

    SceneStartMusic* menu = enterMenu();
    EXPECT_EQ(music.clip, opening);
    tw.StepSeconds(3.f);
    // Copied because the static goes on changing while a menu records. The copy is the place the
    // second menu must return to.
    const float leftAt = SceneStartMusic::time;
    EXPECT_NEAR(leftAt, music.time(), 1.f / 30.f);
    EXPECT_GT(leftAt, 2.5f);

    // The first menu goes away before the gameplay track starts. Its recorded time is static, so
    // it remains for the second menu to read.
    tw.world().Destroy(&menu->gameObject());
    Sounds::ChangeAndPlayMusic.Raise(gameplay, 0.8f, 0.f);
    tw.StepSeconds(5.f);
    EXPECT_FLOAT_EQ(SceneStartMusic::time, leftAt) << "the gameplay music does not move the opening's place";

    enterMenu();
    EXPECT_EQ(music.clip, opening);
    // The tolerance is twice the one above, since the restart adds its own step to the
    // recording's.
    EXPECT_NEAR(music.time(), leftAt, 1.f / 15.f);
}

TEST_F(SoundManagerTest, EffectTable_HasADistinctPlaceholderToneForEveryEffect) {
    auto table = eng::AssetDatabase::Load<SoundData>("Audio/SoundData");
    ASSERT_TRUE(table);
    // Sets drop duplicates: 78 distinct effects shows the coverage, and as many distinct tones as
    // rows shows that no two rows share a frequency.
    std::set<SoundEffect> effects;
    std::set<float> tones;
    for (const auto& row : table->audioClips) {
        effects.insert(row.effect);
        tones.insert(row.placeholderHz);
    }
    EXPECT_EQ(effects.size(), 78u) << "every SoundEffect but None";
    EXPECT_EQ(effects.count(SoundEffect::None), 0u);
    EXPECT_EQ(tones.size(), table->audioClips.size());
    EXPECT_EQ(table->GetClip(SoundEffect::None), nullptr);
    ASSERT_TRUE(table->GetClip(SoundEffect::Quack));
}

TEST_F(SoundManagerTest, EffectTable_GivesEveryEffectAMadeSoundOfItsOwn) {
    // The fixture points clips at its own data folder. This must be changed before the first
    // GetClip, or the lookups would not see the real audio files.
    eng::AudioClip::SetFolder(std::filesystem::path(HOMEDAY_ASSETS_DIR) / "audio");
    auto table = eng::AssetDatabase::Load<SoundData>("Audio/SoundData");
    ASSERT_TRUE(table);
    // Keyed by the samples themselves, so two clips with identical sound collide. The failed
    // insert returns the earlier entry, which lets the message name both clips.
    std::map<std::vector<float>, std::string> seen;
    for (const auto& row : table->audioClips) {
        auto clip = table->GetClip(row.effect);
        ASSERT_TRUE(clip) << row.clip;
        EXPECT_FALSE(clip->isPlaceholder) << row.clip << " has no recording, theme sound or recipe";
        EXPECT_GT(clip->length(), 0.01f) << row.clip;
        EXPECT_LT(clip->length(), 3.f) << row.clip << " is too long for an effect";
        auto [at, fresh] = seen.emplace(clip->Samples(), row.clip);
        EXPECT_TRUE(fresh) << row.clip << " sounds exactly like " << at->second;
    }
}

TEST_F(SoundManagerTest, Services_SurviveASceneLoadAndASecondCopyDestroysItself) {
    SoundManager& sm = Service();
    // A marker object that belongs to the old scene; its absence afterwards proves the load
    // replaced the scene.
    tw.world().CreateObject("SceneProp");
    ASSERT_TRUE(LoadNextScene());
    ASSERT_EQ(tw.Find("SceneProp"), nullptr) << "the scene really changed";
    EXPECT_EQ(SoundManager::Instance(), &sm);
    ASSERT_NE(tw.Find("GameServices"), nullptr);

    eng::SceneObject* copy = MakeServices();
    ASSERT_NE(copy, nullptr);
    // The copy has not had a frame yet, so this checks that it does not answer events even before
    // it is destroyed. Two shots here would mean both services were listening.
    int before = Shots();
    Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    EXPECT_EQ(Shots() - before, 1) << "only the live service answers";
    tw.Step();
    EXPECT_EQ(SoundManager::Instance(), &sm);
    // The preferences component sits on the same object and must also still be the original one.
    EXPECT_EQ(UserPrefs::Instance(), sm.gameObject().GetComponent<UserPrefs>());
    int copies = 0;
    for (auto* s : tw.world().FindObjectsOfType<SoundManager>(true))
        copies += s ? 1 : 0;
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace game::test
