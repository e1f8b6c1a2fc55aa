/*
 * Plays a garden bed through its cycle of digging, sowing and watering, and checks the icon that
 * shows the next step. The fixture builds a player rig and a bed, and records the coin payments
 * raised on the event hub. One test sets the bed's three flags directly and tries the tools
 * against each state. Another starts from a task event and follows the whole cycle on the clock up
 * to the payment and the next reset. The last one moves the player around the bed to check the
 * icon's range and facing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/household/InteractablePlantField.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

// A snapshot of what the bed accepts. The order is shovel, water, seed, not the order of work, so
// {false, false, true} means ready to sow and {false, true, false} means ready to water.
struct Flags {
    bool shovel, water, seed;
    bool operator==(const Flags&) const = default;
};

class PlantFieldTest : public ToolChoreTest {
public:
    // The wallet handler captures this and reads the member when it is called, so it may be
    // attached before wallet is assigned.
    PlantFieldTest() {
        MakeRig();
        coins.Listen(EventManager::Economy::AddCash);
        EventManager::UI::GetCashTransform.Attach(this, [this]() { return wallet; });
        wallet = Point("Wallet", {0.f, 0.f, 0.f});
        field = MakeField();
    }
    // The two subscriptions have different owners: the recorder owns the coin event and the
    // fixture owns the wallet query, so each is detached by its own pointer.
    ~PlantFieldTest() override {
        EventManager::Economy::AddCash.DetachOwner(&coins);
        EventManager::UI::GetCashTransform.DetachOwner(this);
    }

    /// The bed 3 m ahead of the player, as the level authors it: off the ray's layer, icon hidden.
    InteractablePlantField* MakeField() {
        eng::SceneObject* o = world().CreateObject("GardenBed", nullptr);
        // Inactive until every field is filled in, so activation at the end of this method finds a
        // complete bed.
        o->SetActive(false);
        o->transform().SetPosition({0.f, 0.f, 3.f});
        o->AddComponent<eng::BoxCollider>();
        auto* f = o->AddComponent<InteractablePlantField>();
        f->interactableType = InteractionTarget::PlantField;
        f->requiredItems = {ItemType::Shovel, ItemType::Seeds, ItemType::WaterCan};
        f->isInteractionEndPoint = false;
        f->dirtHole = world().CreateObject("DirtHole", &o->transform());
        f->dirtHole->SetActive(false);
        f->flowers = world().CreateObject("Flowers", &o->transform());
        f->flowers->SetActive(false);
        f->digParticle = Particles("Dig", o->transform());
        f->sparkle = Particles("Sparkle", o->transform());
        f->splash = Particles("Splash", o->transform());
        eng::SceneObject* icon = world().CreateObject("Icon", &o->transform());
        icon->transform().SetLocalPosition({0.f, 1.3f, 0.f});
        f->sprite = icon->AddComponent<eng::MeshRenderer>();
        icon->SetActive(false);
        // Indexed by step: 0 to dig, 1 to sow, 2 to water. IconIs relies on this order.
        f->icons = {"Garden/Shovel", "Garden/Seeds", "Garden/WaterCan"};
        o->SetActive(true);
        return f;
    }

    Flags State() const { return {field->canShovel, field->canWater, field->canPlantSeed}; }
    // Compares the texture on the icon's material with the one loaded for that step. It says
    // nothing about whether the icon is visible; the tests check that separately.
    bool IconIs(size_t step) const {
        return field->sprite->material()->mainTexture() == eng::Sprite::Load(field->icons[step])->texture;
    }
    /// The fixture has no floor, so the body is held at the bed's height for the step.
    void StandAt(eng::Vector3 offset) {
        // The offset is relative to the bed. Movement is switched off before the step so that the
        // controller cannot shift the body away from this spot.
        rig->transform().SetPosition(field->transform().position() + offset);
        rig->gameObject().GetComponent<MovementController>()->SetEnabled(false);
        tw.Step();
    }

    InteractablePlantField* field = nullptr;
    eng::Transform* wallet = nullptr;
    Recorder<int, eng::Vector3, eng::Transform*, CanvasType> coins;
};

// Each tool works the bed only in its own state and moves it to the next; any other tool is taken
// and nothing happens. The filled can is not the bed's: it is not even taken.
TEST_F(PlantFieldTest, EachToolWorksOnlyInItsOwnState) {
    const Flags toDig{true, false, false}, toSow{false, false, true}, toWater{false, true, false},
        finished{false, false, false};
    struct Case {
        Flags from;
        ItemType tool;
        Flags to;
        const char* use;
    };
    // The four states times the three accepted tools give twelve rows, and the filled can adds
    // one. A null use marks a row in which the bed must not react, and there the from and to
    // states are equal.
    const Case cases[] = {
        {toDig, ItemType::Shovel, toSow, "Use Shovel PlantField"},
        {toDig, ItemType::Seeds, toDig, nullptr},
        {toDig, ItemType::WaterCan, toDig, nullptr},
        {toSow, ItemType::Shovel, toSow, nullptr},
        {toSow, ItemType::Seeds, toWater, "Use Seeds PlantField"},
        {toSow, ItemType::WaterCan, toSow, nullptr},
        {toWater, ItemType::Shovel, toWater, nullptr},
        {toWater, ItemType::Seeds, toWater, nullptr},
        {toWater, ItemType::WaterCan, finished, "Use WaterCan PlantField"},
        {toWater, ItemType::FilledWaterCan, toWater, nullptr},
        {finished, ItemType::Shovel, finished, nullptr},
        {finished, ItemType::Seeds, finished, nullptr},
        {finished, ItemType::WaterCan, finished, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::Format("{} with flags {} {} {}", ToString(c.tool), c.from.shovel, c.from.water,
                                 c.from.seed));
        // Written directly, so a row does not depend on how the previous one left the bed.
        field->canShovel = c.from.shovel;
        field->canWater = c.from.water;
        field->canPlantSeed = c.from.seed;
        auto* tool = MakeProp("Tool", c.tool, {0.3f, 1.2f, 0.5f});
        events.clear();
        coins.calls.clear();
        field->Interact(tool);
        // Longer than the slowest step, the 3.5 s of watering, so a sequence that started is over
        // before the checks.
        tw.StepSeconds(5.f);
        EXPECT_EQ(State(), c.to);
        if (c.use) {
            // Matches the start of an entry, so any text that follows the tool and target in the
            // report does not matter.
            EXPECT_NE(std::find_if(events.begin(), events.end(),
                                   [&](const std::string& e) { return e.rfind(c.use, 0) == 0; }),
                      events.end());
            EXPECT_EQ(events.front(), "HideUI");
            EXPECT_EQ(events.back(), "ShowUI");
        } else {
            // The message is evaluated only when the check fails, that is when the list has an
            // entry, so front() is not called on an empty list.
            EXPECT_TRUE(events.empty()) << "no lock, no sound, no report: " << events.front();
        }
        // One payment is due only for the row that goes from toWater to finished. The rows that
        // start out finished also end there but must pay nothing.
        EXPECT_EQ(coins.calls.size(), c.to == finished && c.from == toWater ? 1u : 0u);
        world().DestroyImmediate(&tool->gameObject());
    }
}

// A bed task readies the bed; dig, sow and water take their times, the icon moves on only when a step
// is over, the flowers are up 3 s into the watering, 5 coins are paid from the middle of the screen, and
// watering again pays nothing until the next bed task.
TEST_F(PlantFieldTest, BedTaskThenDigSowAndWaterPaysFiveCoinsOnce) {
    // A task for a different target must leave the bed untouched, so the icon stays hidden as it
    // was built.
    EventManager::Tasks::OnTaskActivated.Raise(TaskThrough({InteractionTarget::Plant1}));
    EXPECT_FALSE(field->sprite->gameObject().activeSelf()) << "another task";
    EventManager::Tasks::OnTaskActivated.Raise(TaskThrough({InteractionTarget::PlantField}));
    EXPECT_EQ(field->gameObject().layer(), eng::Layers::NameToLayer("InteractableProps"));
    EXPECT_TRUE(field->sprite->gameObject().activeSelf());
    EXPECT_TRUE(IconIs(0));

    struct Step {
        ItemType tool;
        float seconds;
        size_t iconAfter;
    };
    auto* shovel = MakeProp("Shovel", ItemType::Shovel, {0.3f, 1.2f, 0.5f});
    auto* seeds = MakeProp("Seeds", ItemType::Seeds, {0.3f, 1.2f, 0.5f});
    world().CreateObject("Fall", &seeds->transform())->AddComponent<eng::ParticleSystem>()->playOnAwake =
        false;
    auto* can = MakeProp("Can", ItemType::WaterCan, {0.3f, 1.2f, 0.5f});
    // Tool, seconds until its step is over, and the icon expected afterwards. The can's icon index
    // is not checked, because the icon is hidden once the bed is finished.
    const std::tuple<IPickable*, float, size_t> steps[] = {
        {shovel, 2.35f, 1}, {seeds, 1.66f, 2}, {can, 3.5f, 2}};
    for (const auto& [tool, seconds, iconAfter] : steps) {
        SCOPED_TRACE(ToString(tool->ItemType()));
        const size_t iconBefore = tool == shovel ? 0 : tool == seeds ? 1 : 2;
        events.clear();
        field->Interact(tool);
        // Stops 0.1 s before the end of the step, for example at 2.25 s of the 2.35 s of digging.
        // The old icon must still be up, and the unlock must then follow within 0.05 to 0.15 s.
        tw.StepSeconds(seconds - 0.1f);
        EXPECT_TRUE(IconIs(iconBefore)) << "not before the step is over";
        if (tool == can) {
            // At 3.4 s into the watering the flowers must already be at full size, although the
            // player is still locked.
            EXPECT_TRUE(field->flowers->activeSelf());
            EXPECT_NEAR(field->flowers->transform().localScale().x, InteractablePlantField::kFlowersScale,
                        1e-3f);
            EXPECT_FALSE(field->dirtHole->activeSelf()) << "the flowers fill the hole";
        }
        EXPECT_NEAR(SecondsUntil("Unlock"), 0.1f, 0.05f);
        // One more step, so that an icon change made around the unlock has taken effect before it
        // is read.
        tw.Step();
        if (tool != can) {
            EXPECT_TRUE(IconIs(iconAfter));
        }
    }
    EXPECT_FALSE(seeds->gameObject().activeSelf()) << "the seeds are used up";
    EXPECT_TRUE(can->gameObject().activeSelf()) << "the can stays in the hand";
    EXPECT_FALSE(field->sprite->gameObject().activeSelf()) << "a finished bed shows no icon";
    // Stops the test if there is no payment, because the next line reads calls[0].
    ASSERT_EQ(coins.calls.size(), 1u);
    const auto& [amount, from, to, canvas] = coins.calls[0];
    EXPECT_EQ(amount, 5);
    // Half of 1080 by 1920, in pixels.
    EXPECT_EQ(from, (eng::Vector3{540.f, 960.f, 0.f}));
    EXPECT_EQ(to, wallet);
    EXPECT_EQ(canvas, CanvasType::Overlay);

    // The finished bed has all three flags false, so the can finds nothing to do. The 4 s would be
    // enough for a full watering to pay again.
    field->Interact(can);
    tw.StepSeconds(4.f);
    EXPECT_EQ(coins.calls.size(), 1u) << "once per finished bed";

    // A new bed task clears the flowers and returns the bed to digging, which opens the way to
    // another payment.
    EventManager::Tasks::OnTaskActivated.Raise(TaskThrough({InteractionTarget::PlantField}));
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(field->flowers->activeSelf());
    EXPECT_EQ(State(), (Flags{true, false, false}));
    EXPECT_TRUE(IconIs(0));
}

// The icon shows only to a player strictly closer than the display distance, and turns to them about
// the vertical only.
TEST_F(PlantFieldTest, IconShowsOnlyStrictlyWithinItsDistanceAndFacesThePlayer) {
    // Readies the bed without a task event, so that the icon object is active and only the
    // distance decides whether it shows.
    field->ResetField();
    struct Case {
        float distance;
        bool shown;
    };
    // 0.9 and 1 lie on either side of the limit, and exactly 1 already counts as too far.
    for (const Case& c : {Case{0.5f, true}, Case{0.9f, true}, Case{1.f, false}, Case{1.5f, false}}) {
        SCOPED_TRACE(c.distance);
        StandAt({0.f, 0.f, -c.distance});
        // Distance switches the renderer, not the icon's object, so this reads enabled() where the
        // task test reads activeSelf().
        EXPECT_EQ(field->sprite->enabled(), c.shown);
    }
    StandAt({0.6f, 0.f, 0.f});
    // The quad's face is its -Z side.
    const eng::Vector3 face = -field->sprite->transform().forward();
    // The player stands on the +X side, so the face should point along (1, 0, 0). The icon hangs
    // 1.3 above the bed while the body is at bed height, so turning straight towards the body
    // would tilt the face down and make y negative.
    EXPECT_NEAR(face.y, 0.f, 1e-4f);
    EXPECT_NEAR(face.x, 1.f, 1e-3f);
}

}  // namespace
}  // namespace game::test
