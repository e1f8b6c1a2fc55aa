#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Keeps the remote review level and a second way to open the rate-us prompt; the day-start prompt
/// itself is the popup rotation's.
class InAppReviewManager : public eng::Behaviour {
public:
    static constexpr float OpenDelay = 0.1f;

    int reviewFormLevel = 0;

    /// Opens the rate-us prompt 0.1 s of real time later unless the player has rated.
    void StartInAppReview();
    void UpdateValues();

    static void Reflect(eng::FieldTable<InAppReviewManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
