#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

class PointerSimulation : public UiTest {};

// End points that are not whole pixels (fractions of the screen) must still lift the finger.
TEST_F(PointerSimulation, DragEndsOnPointsThatAreNotWholePixels) {
    const struct {
        Vector2 from, to;
    } cases[] = {
        {{86.4f, 735.36f}, {993.6f, 735.36f}},
        {{993.6f, 760.32f}, {86.4f, 760.32f}},
        {{0.1f, 0.3f}, {1079.9f, 1919.7f}},
    };
    for (const auto& c : cases) {
        sim.Drag(c.from, c.to, 0.8f);
        // 0.8 s at the fixed step, and a frame to lift.
        for (int i = 0; i < 60 && sim.busy(); ++i)
            Frame();
        EXPECT_FALSE(sim.busy()) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        sim.Reset();
    }
}

}  // namespace
}  // namespace eng::test
