/*
 * Builds the wheel for the spin-wheel tests and gives them short ways to read its state. The
 * constructor registers the types and loads the layers, then replaces the global clock, save data
 * and day flag; the destructor puts neutral values back, so one test cannot affect the next. A
 * test calls MakeWheel before it uses the wheel, manager or prizes pointers, which are null until
 * then. The readers look objects up by path below the wheel's root.
 */
#pragma once

#include <chrono>
#include <string>

#include "app/setup/AppSetup.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/framework/GameManager.h"
#include "game/framework/UtilityClass.h"
#include "game/rewards/InteractableSpinWheel.h"
#include "game/rewards/SpinWheelClock.h"
#include "game/rewards/SpinWheelManager.h"
#include "game/rewards/SpinWheelRewardManager.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {

/// A segment of one kind, paying `amount` when it is cash.
inline SpinWheelRewardData Segment(SpinWheelRewardType type, float amount = 0.f) {
    SpinWheelRewardData data;
    data.rewardType = type;
    data.amount = amount;
    return data;
}

/// The shipped wheel from its template over a fresh store, a clock the test sets and a scripted video.
class SpinWheelTest : public OfferFixture {
protected:
    static constexpr const char* kRoot = "SpinWheel/SpinWheel";

    SpinWheelTest() {
        // Types and layers are set up here, before MakeWheel instantiates the template that is
        // built from them.
        app::RegisterAllTypes();
        eng::Layers::Load(std::string(HOMEDAY_ASSETS_DIR) + "/layers.json");
        // The function reads the member at each call, so a test moves time simply by assigning to
        // clock. It captures this fixture, which is why the destructor must clear it.
        SpinWheelClock::now = [this] { return clock; };
        UtilityClass::saveData = PlayerSaveData{};
        GameManager::isDayCompleted = false;
    }
    ~SpinWheelTest() override {
        SpinWheelClock::now = nullptr;
        UtilityClass::saveData.reset();
        GameManager::isDayCompleted = false;
    }

    /// 2024-12-18 15:45:12 local time, a whole second.
    static SpinWheelClock::LocalTime Noonish() { return *SpinWheelClock::Parse("2024-12-18T15:45:12"); }

    void MakeWheel() {
        made = eng::Resources::Instantiate("Level/Household/SpinWheel");
        ASSERT_NE(made, nullptr);
        wheel = made->GetComponentInChildren<InteractableSpinWheel>(true);
        manager = made->GetComponentInChildren<SpinWheelManager>(true);
        prizes = made->GetComponentInChildren<SpinWheelRewardManager>(true);
        ASSERT_TRUE(wheel && manager && prizes);
        // One step lets the new objects go through their first frame before the test touches them.
        tw.Step();
    }
    // A missing object and an inactive one, or one under an inactive parent, both give "<hidden>",
    // so a test can compare text and visibility in one check.
    std::string TextAt(const std::string& child) const {
        eng::SceneObject* o = tw.Find(std::string(kRoot) + "/" + child);
        if (!o || !o->activeInHierarchy()) return "<hidden>";
        return o->GetComponent<eng::Text>()->text();
    }
    bool ActiveAt(const std::string& child) const {
        eng::SceneObject* o = tw.Find(std::string(kRoot) + "/" + child);
        return o && o->activeInHierarchy();
    }
    bool WheelCameraOn() const {
        eng::SceneObject* o = tw.Find(std::string(kRoot) + "/WheelCamera");
        return o && o->GetComponent<eng::Camera>()->enabled();
    }
    std::string SavedTime() const {
        return eng::Preferences::GetString(InteractableSpinWheel::SPIN_WHEEL_LAST_FREE_TIME_KEY, "<none>");
    }
    int SavedFirst() const {
        // The default of -1 marks a key that was never written, so it stays distinct from a stored
        // 0 or 1.
        return eng::Preferences::GetInt(InteractableSpinWheel::SPIN_WHEEL_FIRST_TIME_KEY, -1);
    }

    SpinWheelClock::LocalTime clock = Noonish();
    eng::SceneObject* made = nullptr;
    InteractableSpinWheel* wheel = nullptr;
    SpinWheelManager* manager = nullptr;
    SpinWheelRewardManager* prizes = nullptr;
};

}  // namespace game::test
