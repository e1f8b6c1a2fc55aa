/*
 * Tweens the cut-out's position and scale over the same kShowSeconds, so that both motions end
 * together.
 */
#include "game/school/OverlayMask.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"

namespace game {

void OverlayMask::ShowMask(eng::Vector3 worldPoint, float size) {
    eng::Transform& t = cutOut ? *cutOut : transform();
    eng::DOMove(t, worldPoint, kShowSeconds);
    eng::DOScale(t, size, kShowSeconds);
}

void OverlayMask::Reflect(eng::FieldTable<OverlayMask>& f) {
    f.Add("cutOut", &OverlayMask::cutOut);
}

}  // namespace game
