#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

std::vector<std::string> g_phases;

/// A system that only records its phases.
template <int N>
class Joiner : public WorldSystem {
public:
    int Order() const override { return -N; }
    void PostUpdate() override { g_phases.push_back("join" + std::to_string(N) + ".PostUpdate"); }
    void LateUpdate() override { g_phases.push_back("join" + std::to_string(N) + ".LateUpdate"); }
};

/// Stands for a tween callback or a click handler that adds the first component of several modules: the
/// new systems sort before it and outnumber the spare room of the system list.
class Spawner : public WorldSystem {
public:
    void PostUpdate() override {
        g_phases.push_back("spawner.PostUpdate");
        if (spawned) return;
        spawned = true;
        World& w = World::Current();
        w.System<Joiner<1>>();
        w.System<Joiner<2>>();
        w.System<Joiner<3>>();
        w.System<Joiner<4>>();
        w.System<Joiner<5>>();
        w.System<Joiner<6>>();
        w.System<Joiner<7>>();
        w.System<Joiner<8>>();
    }
    void LateUpdate() override { g_phases.push_back("spawner.LateUpdate"); }
    bool spawned = false;
};

/// Walked after the spawner, so a walk that the newcomers invalidated would read freed memory here.
class Bystander : public WorldSystem {
public:
    int Order() const override { return 1; }
    void PostUpdate() override { g_phases.push_back("bystander.PostUpdate"); }
    void LateUpdate() override { g_phases.push_back("bystander.LateUpdate"); }
};

TEST(WorldSystemsTest, World_SystemsCreatedDuringAPhaseJoinFromTheNextPhaseAndNothingRunsTwice) {
    g_phases.clear();
    test::TestWorld tw;
    tw.world().System<Spawner>();
    tw.world().System<Bystander>();
    tw.Step();
    std::vector<std::string> expected{"spawner.PostUpdate", "bystander.PostUpdate"};
    // The newcomers' own order puts them first from the next phase on; Joiner<8> has the lowest order.
    for (int n = 8; n >= 1; --n)
        expected.push_back("join" + std::to_string(n) + ".LateUpdate");
    expected.push_back("spawner.LateUpdate");
    expected.push_back("bystander.LateUpdate");
    EXPECT_EQ(g_phases, expected);
}

}  // namespace
}  // namespace eng
