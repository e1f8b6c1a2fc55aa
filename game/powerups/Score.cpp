/*
 * Keeps a running score and shows it as text, a fill bar and trophy ticks. Init and AddScore
 * change the total and pass it to SetScore, which displays a value without storing it.
 */
#include "game/powerups/Score.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/powerups/TrophyTick.h"

namespace game {

namespace {
constexpr float kShowSeconds = 0.3f;
}  // namespace

void Score::Init() {
    _score = 0;
    SetScore(0);
}

void Score::AddScore(int amount) {
    _score += amount;
    SetScore(_score);
}

void Score::SetScore(int value) {
    if (eng::Text* t = _amountText.Get()) eng::DOText(*t, std::to_string(value), kShowSeconds);
    // One ratio drives both the bar and the tick choice below. The tests are strict and run from
    // the top, so a ratio equal to kGold goes on to the silver test, and one call lights at most
    // one tick.
    const float r = static_cast<float>(value) / static_cast<float>(MaxScore);
    if (eng::Image* fill = _fillAmount.Get()) eng::DOFillAmount(*fill, r, kShowSeconds);
    // Only ever lit here: a tick of an earlier, better game stays.
    TrophyTick* tick = r > kGold     ? _goldTick.Get()
                       : r > kSilver ? _silverTick.Get()
                       : r > kBronze ? _brozeTick.Get()
                                     : nullptr;
    if (tick) tick->SetStatus(true);
}

void Score::Reflect(eng::FieldTable<Score>& f) {
    f.Add("_amountText", &Score::_amountText)
        .Add("_fillAmount", &Score::_fillAmount)
        .Add("_brozeTick", &Score::_brozeTick)
        .Add("_silverTick", &Score::_silverTick)
        .Add("_goldTick", &Score::_goldTick);
}

}  // namespace game
