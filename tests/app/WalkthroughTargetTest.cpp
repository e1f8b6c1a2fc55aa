/*
 * Checks that ReportingTarget, given a kind of interactable and a turn number, goes round the
 * usable objects of that kind and gives null when there are none. The fixture registers the types
 * and creates the manager; each case then makes two pianos, steps the world, asks for one turn
 * after another and destroys both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/setup/Walkthrough.h"
#include "engine/backend/EngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/InteractableManager.h"
#include "game/interaction/InteractionTypes.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

using game::InteractionTarget;

class WalkthroughTargetTest : public ::testing::Test {
public:
    WalkthroughTargetTest() {
        eng::RegisterEngineTypes();
        game::RegisterInteractionTypes();
        tw.world().CreateObject("InteractableManager", nullptr)->AddComponent<game::InteractableManager>();
    }

    game::BaseInteractable* Make(const std::string& name, bool idle, bool enabled = true) {
        auto* i = tw.world().CreateObject(name, nullptr)->AddComponent<game::BaseInteractable>();
        i->interactableType = InteractionTarget::Piano;
        i->hasIdleAction = idle;
        i->SetEnabled(enabled);
        return i;
    }

    eng::test::TestWorld tw;
};

// Two pianos share a kind and only one reports the step: the presses must reach each in turn, the
// registry's first, skipping one that cannot be used empty-handed or is switched off.
TEST_F(WalkthroughTargetTest, PressesEachTargetOfAKindInTurn) {
    struct Case {
        const char* what;
        bool secondIdle, secondEnabled;
        // The expected object name for each turn; the length of the list also sets how many turns
        // are asked for.
        std::vector<const char*> presses;
    };
    const Case cases[] = {
        {"both usable", true, true, {"Keys", "Piano3d", "Keys", "Piano3d"}},
        {"the second takes no empty hand", false, true, {"Keys", "Keys"}},
        {"the second switched off", true, false, {"Keys", "Keys"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::BaseInteractable* keys = Make("Keys", true);
        game::BaseInteractable* piano = Make("Piano3d", c.secondIdle, c.secondEnabled);
        tw.Step();
        for (int turn = 0; turn < static_cast<int>(c.presses.size()); ++turn) {
            // With both pianos usable, turns 0 to 3 give Keys, Piano3d, Keys, Piano3d. With one
            // usable, turn 1 comes back to Keys.
            eng::Transform* t = ReportingTarget(tw.world(), InteractionTarget::Piano, turn);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->gameObject().name, c.presses[static_cast<size_t>(turn)]) << "turn " << turn;
        }
        // Both pianos go before the next case, so its turn 0 starts from its own pair and not from
        // leftovers.
        tw.world().DestroyImmediate(&keys->gameObject());
        tw.world().DestroyImmediate(&piano->gameObject());
    }
    // The last case has destroyed its pianos too, so no object of the kind is left to return.
    EXPECT_EQ(ReportingTarget(tw.world(), InteractionTarget::Piano, 0), nullptr);
}

}  // namespace
}  // namespace app
