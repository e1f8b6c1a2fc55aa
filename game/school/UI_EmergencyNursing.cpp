/*
 * Drives a treatment bar with one fill tween at a time and, on a value of exactly 1, grows a star
 * whose finished tween sets off the particles.
 */
#include "game/school/UI_EmergencyNursing.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/UIPanel.h"

namespace game {

void UI_EmergencyNursing::UpdateProgress(float value) {
    if (_fill.IsActive()) _fill.Kill();
    if (eng::Image* bar = fillbar.Get()) _fill = eng::DOFillAmount(*bar, value, kFillSeconds);
    if (value != 1.f) return;
    eng::Transform* s = star.Get();
    if (!s) return;
    // The callback runs after kStarSeconds, when the panel may already be gone, so it holds a Ref
    // and checks it before touching the particles.
    eng::DOScale(*s, 1.f, kStarSeconds).OnComplete([ref = eng::Ref<UI_EmergencyNursing>(this)] {
        if (!ref) return;
        if (eng::ParticleSystem* p = ref->stars.Get()) p->Play();
    });
}

void UI_EmergencyNursing::ClosePanel() {
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_EmergencyNursing::Reflect(eng::FieldTable<UI_EmergencyNursing>& f) {
    f.Add("fillbar", &UI_EmergencyNursing::fillbar)
        .Add("star", &UI_EmergencyNursing::star)
        .Add("stars", &UI_EmergencyNursing::stars);
}

}  // namespace game
