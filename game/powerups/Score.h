#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class TrophyTick;

/// The dartboard's score bar: the running total, its fill out of five perfect darts, and the trophy
/// ticks it has passed. A tick once lit stays lit, also into the next game.
class Score : public eng::Behaviour {
public:
    static constexpr int MaxScore = 500;
    static constexpr float kBronze = 0.55f;
    static constexpr float kSilver = 0.75f;
    static constexpr float kGold = 0.95f;

    eng::Ref<eng::Text> _amountText;
    eng::Ref<eng::Image> _fillAmount;
    eng::Ref<TrophyTick> _brozeTick;
    eng::Ref<TrophyTick> _silverTick;
    eng::Ref<TrophyTick> _goldTick;

    void Init();
    void AddScore(int amount);
    void SetScore(int value);
    int GetScore() const { return _score; }

    static void Reflect(eng::FieldTable<Score>& f);

private:
    int _score = 0;
};

}  // namespace game
