#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DayData;

/// Opens the daily reward calendar at the first day start after the gameplay scene loads, when a
/// claim is due. It is the calendar's step of the timed popup rotation, which does not exist yet.
class DailyRewardsPopUp : public eng::Behaviour {
public:
    void OnDayStart(std::shared_ptr<DayData> day);

    static void Reflect(eng::FieldTable<DailyRewardsPopUp>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _offered = false;
};

}  // namespace game
