#include <gtest/gtest.h>

#include "game/school/OverlayMask.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

using OverlayMaskTest = SchoolTest;

// The cut-out glides to the point and grows to the size in a quarter second; the mask's own object is
// shown and hidden by its caller only. Without a cut-out the mask moves itself.
TEST_F(OverlayMaskTest, ShowMask_GlidesAndGrowsTheCutOutOverAQuarterSecond) {
    for (bool withCutOut : {true, false}) {
        SCOPED_TRACE(withCutOut ? "cut-out" : "no cut-out");
        eng::SceneObject* o = world().CreateObject("OverlayMask", nullptr);
        auto* mask = o->AddComponent<OverlayMask>();
        eng::Transform* moved = &o->transform();
        if (withCutOut) {
            moved = &Child(o, "CutOut")->transform();
            mask->cutOut = moved;
        }
        o->SetActive(false);
        mask->ShowMask({1.f, 2.f, 3.f}, 2.5f);
        EXPECT_FALSE(o->activeSelf());
        o->SetActive(true);
        tw.StepSeconds(0.1f);
        EXPECT_GT(Gap(moved->position(), {1.f, 2.f, 3.f}), 0.1f) << "still on its way";
        tw.StepSeconds(0.2f);
        EXPECT_LT(Gap(moved->position(), {1.f, 2.f, 3.f}), 1e-4f);
        EXPECT_LT(Gap(moved->localScale(), eng::Vector3{2.5f}), 1e-4f);
        world().Destroy(o);
        tw.Step();
    }
}

}  // namespace
}  // namespace game::test
