#pragma once

#include "game/powerups/TennisRacket.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The player's racket, dragged over the player's end: it serves when pushed into the waiting ball and
/// returns a shot once that has bounced on the player's half.
class TennisBat : public TennisRacket {
public:
    void TakeServe();
    /// Lets the racket strike, once the bot's shot has bounced on the player's half.
    void EnableHit();
    /// Across the table from -0.5 to 0.5, and how far back from 0.5 (front half) to 1 (back limit).
    eng::Vector2 GetNormalizedPosition() const;
    void MeetBall() override;

    static void Reflect(eng::FieldTable<TennisBat>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HookGame(bool attach);
};

}  // namespace game
