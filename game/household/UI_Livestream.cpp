#include "game/household/UI_Livestream.h"

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/household/InteractableRingLight.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

void UI_Livestream::OnEnable() {
    if (eng::Button* b = poseButton.Get()) b->onClick.AddListener(this, &UI_Livestream::OnClickPose);
    if (eng::Button* b = endButton.Get()) b->onClick.AddListener(this, &UI_Livestream::OnClickEnd);
}

void UI_Livestream::OnDisable() {
    if (eng::Button* b = poseButton.Get()) b->onClick.RemoveListener(this, &UI_Livestream::OnClickPose);
    if (eng::Button* b = endButton.Get()) b->onClick.RemoveListener(this, &UI_Livestream::OnClickEnd);
    CancelInvoke(&UI_Livestream::AddViewers);
}

void UI_Livestream::Init(InteractableRingLight* ringLight) {
    _ringLight = eng::Ref<InteractableRingLight>(ringLight);
    _viewers = 0;
    _ended = false;
    ShowViewers();
    CancelInvoke(&UI_Livestream::AddViewers);
    InvokeRepeating(&UI_Livestream::AddViewers, 1.f, 1.f);
    _poseIndex = poses.empty() ? 0 : eng::Random::Range(0, static_cast<int>(poses.size()));
    ApplyPose();
}

void UI_Livestream::ApplyPose() {
    InteractableRingLight* light = _ringLight.Get();
    if (!light || poses.empty()) return;
    std::string pose = poses[static_cast<size_t>(_poseIndex)];
    light->SwitchPose(pose);
}

void UI_Livestream::OnClickPose() {
    if (_ended || poses.empty()) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    _poseIndex = (_poseIndex + 1) % static_cast<int>(poses.size());
    ApplyPose();
}

void UI_Livestream::OnClickEnd() {
    if (_ended) return;
    _ended = true;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:Livestream:End:Click");
    eng::Ref<InteractableRingLight> light = _ringLight;
    // The close is reported before the light hands the view back.
    UIPanel::CloseOrDestroy(gameObject());
    if (InteractableRingLight* l = light.Get()) l->EndLivestream();
}

void UI_Livestream::AddViewers() {
    _viewers += viewersPerSecond;
    ShowViewers();
}

void UI_Livestream::ShowViewers() {
    if (eng::Text* text = viewersText.Get()) text->SetText(eng::Format("{} watching", _viewers));
}

void UI_Livestream::Reflect(eng::FieldTable<UI_Livestream>& f) {
    f.Add("poses", &UI_Livestream::poses)
        .Add("poseButton", &UI_Livestream::poseButton)
        .Add("endButton", &UI_Livestream::endButton)
        .Add("viewersText", &UI_Livestream::viewersText)
        .Add("viewersPerSecond", &UI_Livestream::viewersPerSecond, 7);
}

}  // namespace game
