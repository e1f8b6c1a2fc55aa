/*
 * Drives the widgets of a washing game from calls made by its owner; nothing here runs by itself
 * each frame. Progress and the final star are animated by tweens, while the pointer advances one
 * step per call, so its owner has to keep calling for it to arrive. A widget that is not assigned
 * makes its method do nothing.
 */
#include "game/household/UI_PetWashing.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/UIPanel.h"

namespace game {

void UI_PetWashing::UpdateProgress(float val) {
    eng::Image* bar = fillbar.Get();
    if (!bar) return;
    // The previous fill tween would otherwise keep writing the same fill amount alongside the new
    // one.
    eng::Tween::Kill(*bar);
    eng::DOFillAmount(*bar, val, kFillSeconds).SetTarget(*bar);
}

void UI_PetWashing::Finish() {
    eng::Transform* s = star.Get();
    if (!s) return;
    s->gameObject().SetActive(true);
    // The panel may be gone by the time the star has grown, so the callback holds a reference and
    // checks it.
    eng::Ref<UI_PetWashing> self(this);
    eng::DOScale(*s, 1.f, kStarSeconds).SetTarget(*s).OnComplete([self] {
        if (UI_PetWashing* panel = self.Get())
            if (eng::ParticleSystem* p = panel->stars.Get()) p->Play();
    });
}

void UI_PetWashing::ClosePanel() {
    if (_closed) return;
    _closed = true;
    UIPanel::CloseOrDestroy(gameObject());
}

eng::Vector2 UI_PetWashing::GetEffectiveCanvasResolution() const {
    const eng::RectTransform* rect = mainRect.Get();
    const eng::Vector2 size =
        rect ? eng::Vector2{rect->rect().width, rect->rect().height} : eng::Vector2{0.f};
    // The smaller ratio wins: a 2400 x 1080 screen gives min(1.25, 1) = 1. A zero-sized screen
    // gives 0, and the size is then returned undivided.
    const float scale = std::min(static_cast<float>(eng::Screen::width()) / 1920.f,
                                 static_cast<float>(eng::Screen::height()) / 1080.f);
    return scale > 0.f ? size / scale : size;
}

// The pointer is anchored at the canvas's top-left, so y runs downward from 0.
void UI_PetWashing::SetPointer3D(eng::Vector2 point) {
    eng::Image* p = pointer.Get();
    if (!p) return;
    auto* rt = p->gameObject().GetComponent<eng::RectTransform>();
    if (!rt) return;
    const eng::Vector2 r = GetEffectiveCanvasResolution();
    // Subtracting the height turns a bottom-up y into a top-down one: on 1920 x 1080, the point
    // (0.5, 0.25) lands at (960, -810).
    const eng::Vector2 target{point.x * r.x, point.y * r.y - r.y};
    const eng::Vector2 from = rt->anchoredPosition();
    rt->SetAnchoredPosition(from + (target - from) * kPointerFollow);
}

void UI_PetWashing::SetPointerColor(eng::Color c) {
    if (eng::Image* p = pointer.Get()) p->color = c;
}

void UI_PetWashing::Reflect(eng::FieldTable<UI_PetWashing>& f) {
    f.Add("mainRect", &UI_PetWashing::mainRect)
        .Add("fillbar", &UI_PetWashing::fillbar)
        .Add("star", &UI_PetWashing::star)
        .Add("stars", &UI_PetWashing::stars)
        .Add("pointer", &UI_PetWashing::pointer);
}

}  // namespace game
