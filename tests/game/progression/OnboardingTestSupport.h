/*
 * Gathers design events and one-shot sounds in order of arrival, so that derived tests can count
 * them by exact match. Both listeners are attached in the constructor under one owner key, the
 * address of `design`, and the destructor detaches them by that key before the vectors they write
 * to are destroyed.
 */
#pragma once

#include <string>
#include <vector>

#include "game/framework/EventManager.h"
#include "game/progression/OnboardingTypes.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "tests/game/progression/DayTestSupport.h"

namespace game::test {

/// A day test with the experience, onboarding and calendar types, recording design events and sounds.
class OnboardingTest : public DayTest {
public:
    OnboardingTest() {
        RegisterOnboardingTypes();
        ZelkCoreSDK::isInitialized = true;
        ZelkAnalyticsManager::OnLogDesignEvent.Attach(&design,
                                                      [this](std::string e) { design.push_back(e); });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            &design, [this](SoundEffect s, float) { sounds.push_back(s); });
    }
    ~OnboardingTest() override {
        ZelkAnalyticsManager::OnLogDesignEvent.DetachOwner(&design);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(&design);
    }

    // Only whole strings match: with "a", "a" and "ab" recorded, Designs("a") is 2.
    int Designs(const std::string& path) const {
        int n = 0;
        for (const std::string& e : design)
            n += e == path;
        return n;
    }
    int Sounds(SoundEffect effect) const {
        int n = 0;
        for (SoundEffect s : sounds)
            n += s == effect;
        return n;
    }

    std::vector<std::string> design;
    std::vector<SoundEffect> sounds;
};

}  // namespace game::test
