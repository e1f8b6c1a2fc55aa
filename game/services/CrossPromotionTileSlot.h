#pragma once

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// A rectangle of a menu or the HUD that holds a house-ad tile: while it is shown it asks the kit for
/// one (the main-menu tile or the gameplay tile) until one is up, since the campaign may still be loading.
class CrossPromotionTileSlot : public eng::Behaviour {
public:
    /// The main menu's tile (the overall game) rather than the gameplay one (the category game).
    bool mainMenu = true;
    /// Real seconds between asks while the kit has no tile to give.
    float retrySeconds = 5.f;

    static void Reflect(eng::FieldTable<CrossPromotionTileSlot>& f);

protected:
    void OnEnable() override;

private:
    eng::Routine AskUntilShown();
};

}  // namespace game
