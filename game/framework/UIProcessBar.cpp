/*
 * Listens for the show request while enabled, then moves to the given point, faces the camera and
 * runs one fill tween. The bottom buttons are told to hide before the fill and to show again when
 * it completes.
 */
#include "game/framework/UIProcessBar.h"

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"

namespace game {

void UIProcessBar::ShowProcessBar(eng::Vector3 position, float duration) {
    EventManager::UI::HideBottomButtons.Raise();
    if (auto* bar = processBar.Get()) bar->SetActive(true);
    transform().SetPosition(position + offset);
    if (auto* cam = mainCam.Get()) transform().LookAt(*cam);

    // Kills a fill still running from an earlier request, so two tweens never write the same
    // image.
    _fill.Kill();
    eng::Image* fill = fillBar.Get();
    if (!fill) return;
    fill->SetFillAmount(0.f);
    _fill = eng::DOFillAmount(*fill, 1.f, duration).OnComplete([this] {
        EventManager::UI::ShowBottomButtons.Raise();
        if (auto* bar = processBar.Get()) bar->SetActive(false);
    });
}

void UIProcessBar::OnEnable() {
    // Looked up on each enable; ShowProcessBar turns towards this camera and keeps its old
    // rotation when there is none.
    if (eng::Camera* cam = eng::Camera::main()) mainCam = &cam->transform();
    EventManager::UI::ShowProcessUI.Attach(this, &UIProcessBar::ShowProcessBar);
}

void UIProcessBar::OnDisable() {
    EventManager::UI::ShowProcessUI.Detach(this, &UIProcessBar::ShowProcessBar);
}

void UIProcessBar::Reflect(eng::FieldTable<UIProcessBar>& f) {
    f.Add("processBar", &UIProcessBar::processBar)
        .Add("fillBar", &UIProcessBar::fillBar)
        .Add("offset", &UIProcessBar::offset, eng::Vector3{0.f, 0.4f, 0.f});
}

}  // namespace game
