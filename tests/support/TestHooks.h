#pragma once

#include <functional>

namespace eng::test {

class TestWorld;
enum class TestHookStage { WorldCreated, WorldDestroying };

/// Lets a module's test support (type registration, services) run whenever a TestWorld is made.
void AddTestHook(TestHookStage stage, std::function<void(TestWorld&)> hook);
void RunTestHooks(TestHookStage stage, TestWorld& world);

}  // namespace eng::test
