#pragma once

#include "game/rewards/UI_PopUp_SpecialDeal.h"

namespace game {

/// The special deals with the day's objective above them; the close button grows in late.
class Objective_SpecialDeals : public UI_PopUp_SpecialDeal {
public:
    static constexpr float CloseButtonDelay = 2.5f;
    static constexpr float ObjectiveSlide = 500.f;

    eng::Ref<eng::Transform> objectiveContainer;
    eng::Ref<eng::Text> objectiveTxt;

    static void Reflect(eng::FieldTable<Objective_SpecialDeals>& f);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void SlideObjectiveAway();
};

}  // namespace game
