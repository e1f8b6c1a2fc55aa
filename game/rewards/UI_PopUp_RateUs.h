#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Asks for a rating with a row of stars: low ratings are thanked here, the others and Rate now open
/// the game's store page and stop further prompts.
class UI_PopUp_RateUs : public eng::Behaviour {
public:
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Button> rateBtn;
    /// The stars, first = one star.
    std::vector<eng::Ref<eng::Button>> starBtns;
    /// Stars with an index below this count as low ratings.
    int lowThreshold = 2;

    void OnClickRateNow();
    void OnClickLowerStar();
    void OnClickLater();

    static void Reflect(eng::FieldTable<UI_PopUp_RateUs>& f);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    /// False when the prompt is already on its way out.
    bool Leave();
    bool _leaving = false;
};

}  // namespace game
