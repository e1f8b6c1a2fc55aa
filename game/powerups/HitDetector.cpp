/*
 * Turns a pointer click on this object into WhackAToyGame::onItemClick, passing its own transform
 * as the target.
 */
#include "game/powerups/HitDetector.h"

#include "engine/core/Reflection.h"
#include "game/powerups/WhackAToyGame.h"

namespace game {

void HitDetector::OnPointerClick(eng::PointerEventData& /*e*/) {
    WhackAToyGame::onItemClick.RaiseIfHeard(&transform());
}

void HitDetector::Reflect(eng::FieldTable<HitDetector>& /*f*/) {}

}  // namespace game
