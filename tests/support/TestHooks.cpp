/*
 * Keeps one process-wide list of stage-tagged callbacks, run in the order they were added; as a
 * function-local static it is built on first use, even during static initialisation.
 */
#include "tests/support/TestHooks.h"

#include <vector>

namespace eng::test {

namespace {
std::vector<std::pair<TestHookStage, std::function<void(TestWorld&)>>>& Hooks() {
    static std::vector<std::pair<TestHookStage, std::function<void(TestWorld&)>>> h;
    return h;
}
}  // namespace

void AddTestHook(TestHookStage stage, std::function<void(TestWorld&)> hook) {
    Hooks().emplace_back(stage, std::move(hook));
}

void RunTestHooks(TestHookStage stage, TestWorld& world) {
    for (auto& [s, h] : Hooks())
        if (s == stage) h(world);
}

}  // namespace eng::test
