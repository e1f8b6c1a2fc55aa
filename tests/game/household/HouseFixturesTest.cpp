/*
 * Exercises the simple things in a house that answer an empty-handed use: basin, toilet, locker,
 * sound maker, switch, animated object and fridge. Each test builds its fixture in code, uses it
 * through IdleInteraction and steps the clock to reach the timed effects. The shared class listens
 * to the global sound, use and experience events and turns them into one list of strings, so a
 * test can compare what was raised and in which order. Tests that care about a single use clear
 * that list first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/household/HouseFixtures.h"
#include "game/household/HouseholdTypes.h"
#include "game/interaction/DoorCloser.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

/// The fixtures on their own, with every sound, clip, haptic and report noted in order.
class HouseFixturesTest : public InteractionTest {
public:
    HouseFixturesTest() {
        // Done before any fixture is built, so the household types are registered by the time they
        // are added to objects.
        RegisterHouseholdTypes();
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { Note(eng::Format("Sound {}", eng::EnumName(s))); });
        EventManager::Sounds::PlaySoundOneShotClip.Attach(
            this, [this](std::shared_ptr<eng::AudioClip> c, float) { Note("Clip " + c->name); });
        EventManager::Interactions::ItemUseEvent.Attach(
            this, [this](ItemType item, InteractionTarget target) {
                Note(eng::Format("Use {} {}", eng::EnumName(item), eng::EnumName(target)));
            });
        EventManager::Experience::AddInteractExperience.Attach(this,
                                                               [this](InteractionTarget) { Note("Xp"); });
    }
    // The events are global and outlive the test, while the handlers capture this object. Left
    // attached, they would be called on a destroyed fixture by the next test that raises one.
    ~HouseFixturesTest() override {
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotClip.DetachOwner(this);
        EventManager::Interactions::ItemUseEvent.DetachOwner(this);
        EventManager::Experience::AddInteractExperience.DetachOwner(this);
    }
    void Note(std::string what) { events.push_back(std::move(what)); }

    // Builds a fixture on an inactive object so that the callback can wire its parts before
    // activation, then steps one frame to let it start up. The experience type is set before the
    // callback runs, so a test may override it there.
    template <class T>
    T* Make(const char* name, const std::function<void(T&)>& set = {}) {
        eng::SceneObject* o = world().CreateObject(name, nullptr);
        o->SetActive(false);
        T* t = o->AddComponent<T>();
        t->experienceType = ExperienceType::SimpleInteraction;
        if (set) set(*t);
        o->SetActive(true);
        tw.Step();
        return t;
    }
    // Children start hidden by default because most stand for effects, such as running water, that
    // the fixture itself has to show. Something that must be live from the start passes true.
    eng::SceneObject* Child(const char* name, eng::Component& of, bool active = false) {
        eng::SceneObject* o = world().CreateObject(name, &of.transform());
        o->SetActive(active);
        return o;
    }

    std::vector<std::string> events;
};

// After their automatic stop both still read on: the next use only turns them off, the one after
// runs them again. A second use within the run stops at once, and a third starts the whole run again.
TEST_F(HouseFixturesTest, BasinAndToilet_StopByThemselvesAndTheFirstUseAfterOnlyTurnsThemOff) {
    InteractableSinkSimple* basin = Make<InteractableSinkSimple>("Basin", [this](InteractableSinkSimple& b) {
        b.tapWater = Child("TapWater", b);
        b.sinkWater = Child("SinkWater", b);
        b.sinkWater->transform().SetLocalScale({0.3f, 0.01f, 0.2f});
    });
    InteractableToilet* toilet = Make<InteractableToilet>(
        "Toilet", [this](InteractableToilet& t) { t.particleObject = Child("Swirl", t); });
    // Lets one sequence of uses run on both fixtures. The flag and the visible effect are read
    // separately because they part ways after the automatic stop: the effect is gone while the
    // flag still reads on.
    struct Fixture {
        const char* what;
        eng::Component* object;
        std::function<bool()> state;
        std::function<bool()> running;
        float runs;
    };
    const Fixture fixtures[] = {
        {"basin", basin, [&] { return basin->state; }, [&] { return basin->tapWater->activeSelf(); },
         InteractableSinkSimple::kRunSeconds},
        {"toilet", toilet, [&] { return toilet->state; },
         [&] { return toilet->particleObject->activeSelf(); }, InteractableToilet::kFlushSeconds},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.what);
        // The object is stored as a plain component, and this unchecked cast is valid because both
        // entries in the table are interactables.
        auto use = [&] { static_cast<BaseInteractable*>(f.object)->IdleInteraction(nullptr); };
        struct Step {
            const char* what;
            float waitBefore;
            bool state;
            bool running;
        };
        // The waits add up to 3 s between the first and the third use, all on the same fixture, so
        // each row builds on the state the row before it left.
        const Step steps[] = {
            {"first use runs", 0.f, true, true},
            {"second use within the run stops at once", 2.f, false, false},
            {"third use runs again", 1.f, true, true},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            tw.StepSeconds(s.waitBefore);
            use();
            EXPECT_EQ(f.state(), s.state);
            EXPECT_EQ(f.running(), s.running);
        }
        // The third use restarted the whole run.
        tw.StepSeconds(f.runs - 0.5f);
        // Half a second before the end of the new run. A stop left over from the first use would
        // have come 3 s before that end and would already have ended it.
        EXPECT_TRUE(f.running());
        tw.StepSeconds(1.f);
        EXPECT_FALSE(f.running()) << "stopped by itself";
        EXPECT_TRUE(f.state()) << "still reads on";
        // The flag was still on, so this use only clears it, and it takes another one to start the
        // water again.
        use();
        EXPECT_FALSE(f.state());
        EXPECT_FALSE(f.running());
        use();
        EXPECT_TRUE(f.running());
        // Turns the fixture off again, which also starts the basin draining for the check after
        // the loop.
        use();
    }
    // Draining takes about two seconds, so the water is still visible right after the last use and
    // has to be given time.
    tw.StepSeconds(3.f);
    EXPECT_FALSE(basin->sinkWater->activeSelf()) << "drained and hidden";
    // Each fixture is used six times, alternately on and off, and only the three that turn it on
    // make a sound.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Sound TapWater"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Sound ToiletFlush"), 3);
    // Six uses on each of two fixtures make twelve, so turning off pays as well as turning on.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Xp"), 12) << "every use pays";
}

TEST_F(HouseFixturesTest, Basin_FillsToItsAuthoredScaleAndDrainsToNothing) {
    // The scale given here, before activation, is the one that filling has to reach again. The
    // height is compared with the class's own full and empty constants.
    InteractableSinkSimple* basin = Make<InteractableSinkSimple>("Basin", [this](InteractableSinkSimple& b) {
        b.tapWater = Child("TapWater", b);
        b.sinkWater = Child("SinkWater", b);
        b.sinkWater->transform().SetLocalScale({0.3f, 0.01f, 0.2f});
        b.sinkWater->transform().SetLocalPosition({0.f, -0.126f, 0.f});
    });
    basin->IdleInteraction(nullptr);
    // Just over the time the water needs to fill, so the end values are read and not a point on
    // the way.
    tw.StepSeconds(1.1f);
    eng::Transform& water = basin->sinkWater->transform();
    EXPECT_NEAR(water.localScale().x, 0.3f, 1e-4f);
    EXPECT_NEAR(water.localPosition().y, InteractableSinkSimple::kFullHeight, 1e-4f);
    basin->IdleInteraction(nullptr);
    // Draining is slower than filling, hence the longer wait before the scale and height are read.
    tw.StepSeconds(2.1f);
    EXPECT_NEAR(water.localScale().x, 0.f, 1e-4f);
    EXPECT_NEAR(water.localPosition().y, InteractableSinkSimple::kEmptyHeight, 1e-4f);
    EXPECT_FALSE(basin->sinkWater->activeSelf());
}

// The second use arrives 0.2 s into the opening swing, so the closing has to start from a partly
// open door and still end exactly at the starting rotation.
TEST_F(HouseFixturesTest, Locker_UsedWhileSwingingOpenClosesFromWhereItIsAndForgetsItsReset) {
    InteractableLocker* locker = Make<InteractableLocker>("Locker");
    const eng::Quaternion start = locker->transform().localRotation();
    locker->IdleInteraction(nullptr);
    // The flag changes with the use itself, before the door has moved at all.
    EXPECT_TRUE(locker->isOpen());
    tw.StepSeconds(0.2f);
    const float halfway = locker->transform().localEulerAngles().y;
    EXPECT_GT(std::abs(eng::Mathf::DeltaAngle(halfway, 0.f)), 10.f) << "on its way open";
    locker->IdleInteraction(nullptr);
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(locker->isOpen());
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is what must be 1.
    EXPECT_NEAR(std::abs(glm::dot(locker->transform().localRotation(), start)), 1.f, 1e-4f);
    events.clear();
    tw.StepSeconds(4.f);
    EXPECT_TRUE(events.empty()) << "the first opening's reset was dropped";

    // Left alone it shuts by itself after its delay.
    locker->IdleInteraction(nullptr);
    tw.StepSeconds(1.f);
    EXPECT_TRUE(locker->isOpen());
    EXPECT_NEAR(eng::Mathf::DeltaAngle(locker->transform().localEulerAngles().y, 90.f), 0.f, 0.5f);
    // Four seconds after the use in all: open at 90 degrees after the first, shut again by the
    // end.
    tw.StepSeconds(3.f);
    EXPECT_FALSE(locker->isOpen());
    // One use gives one payment and one opening sound, and the automatic closing adds neither.
    EXPECT_EQ(events, (std::vector<std::string>{"Xp", "Sound Locker_Open"}));
}

TEST_F(HouseFixturesTest, SoundMaker_PlaysAgainOnlyOnceItsClipHasFinished) {
    SoundInteraction* maker = Make<SoundInteraction>("Duck", [](SoundInteraction& s) {
        s.clip = eng::AudioClip::Create("Quack", 44100, 1, 44100);  // one second
    });
    // Moves the clock well past zero, so that setting the last sound back by up to 1.05 s still
    // gives a positive time.
    tw.StepSeconds(3.f);
    struct Case {
        const char* what;
        float since;  // seconds since the last sound
        bool plays;
    };
    const Case cases[] = {
        {"still playing", 0.5f, false},
        {"exactly its length later", 1.f, false},
        {"just after it ended", 1.05f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float now = eng::Time::time();
        // The time of the last sound is written directly, which places each case precisely on
        // either side of the clip's one second without waiting for it.
        maker->lastPlayed = now - c.since;
        const float before = maker->lastPlayed;
        events.clear();
        maker->IdleInteraction(nullptr);
        // No Xp appears in either outcome, although the helper gave the object an experience type.
        EXPECT_EQ(events, c.plays ? std::vector<std::string>{"Clip Quack"} : std::vector<std::string>{});
        // A refused use must leave the time alone. If it were moved forward, repeated tapping
        // would keep the sound from ever playing again.
        EXPECT_FLOAT_EQ(maker->lastPlayed, c.plays ? now : before);
    }
}

TEST_F(HouseFixturesTest, Switch_ShowsItsLightWhileOnAndIsSilentWithoutClips) {
    // One switch with its two sounds and the notes expected from turning it on and then off.
    struct Case {
        const char* what;
        SoundEffect on, off;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"with clips", SoundEffect::SwitchToggle, SoundEffect::Click, {"Sound SwitchToggle", "Sound Click"}},
        {"without clips", SoundEffect::None, SoundEffect::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        ToggleInteraction* toggle = Make<ToggleInteraction>("Switch", [&](ToggleInteraction& t) {
            // With a paying type set, the absence of Xp in the list shows that the switch itself
            // pays nothing.
            t.experienceType = ExperienceType::SimpleInteraction;
            t._light = Child("Light", t);
            t.onClip = c.on;
            t.offClip = c.off;
        });
        toggle->IdleInteraction(nullptr);
        EXPECT_TRUE(toggle->isOn);
        EXPECT_TRUE(toggle->_light->activeSelf());
        toggle->IdleInteraction(nullptr);
        EXPECT_FALSE(toggle->_light->activeSelf());
        // With None for both clips the list must be empty, so the switch may not raise a sound
        // event even for None, which would be noted as "Sound None".
        EXPECT_EQ(events, c.sounds) << "and no experience";
    }
}

TEST_F(HouseFixturesTest, AnimatedObject_PlaysPausesAndRestartsItsAnimation) {
    InteractableGenericTween* fan =
        Make<InteractableGenericTween>("Fan", [this](InteractableGenericTween& g) {
            // The animated child is created active, since the fixture starts and pauses its
            // animation but is not expected to show it.
            eng::SceneObject* blades = Child("Blades", g, true);
            auto* a = blades->AddComponent<AuthoredAnimation>();
            a->rotateBy = {0.f, 0.f, 90.f};
            a->duration = 1.f;
            a->loops = -1;
            g.authoredAnimation = a;
        });
    AuthoredAnimation& a = *fan->authoredAnimation;
    // Built and activated, the animation must still wait for the first use.
    EXPECT_FALSE(a.IsActive());
    fan->IdleInteraction(nullptr);
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(a.IsPlaying());
    fan->IdleInteraction(nullptr);
    EXPECT_FALSE(a.IsPlaying());
    const float paused = a.transform().localEulerAngles().z;
    tw.StepSeconds(0.5f);
    // Half a second passes between the two readings, so an equal angle shows that the motion
    // really stands still.
    EXPECT_NEAR(a.transform().localEulerAngles().z, paused, 1e-3f);
    fan->IdleInteraction(nullptr);
    tw.Step();
    EXPECT_TRUE(a.IsPlaying());
    // One frame after a restart the angle is still small. Had the animation resumed, it would be
    // at the paused angle or beyond.
    EXPECT_LT(a.transform().localEulerAngles().z, paused) << "from its beginning";

    // Without its animation only the experience is paid.
    events.clear();
    // Clears the link on the fan only; a use must then cope with having nothing to play.
    fan->authoredAnimation = {};
    fan->IdleInteraction(nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Xp"}));
}

// The player's toggle and a character's push are separate ways in, and both must give the same
// single report.
TEST_F(HouseFixturesTest, Fridge_ReportsEveryOpeningByThePlayerOrACharacter) {
    InteractableFridge* fridge = Make<InteractableFridge>(
        "Fridge", [](InteractableFridge& f) { f.interactableType = InteractionTarget::Fridge; });
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"the player toggles it", [&] { fridge->IdleInteraction(nullptr); }},
        {"a character walks into it",
         [&] {
             fridge->AIOpenDoor({0.f, 90.f, 0.f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        c.open();
        EXPECT_TRUE(fridge->isOpen);
        EXPECT_EQ(std::count(events.begin(), events.end(), "Use OpenFridge Fridge"), 1);
        // Already open: a character passing again opens nothing and reports nothing.
        fridge->AIOpenDoor({0.f, 90.f, 0.f});
        // The list was not cleared since the opening, so a count that stays at 1 means the second
        // push added nothing.
        EXPECT_EQ(std::count(events.begin(), events.end(), "Use OpenFridge Fridge"), 1);
        fridge->Close();
        // Gives the door time to swing shut, so the next case starts from a closed fridge.
        tw.StepSeconds(0.6f);
    }
}

}  // namespace
}  // namespace game::test
