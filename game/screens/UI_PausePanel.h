#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/rewards/PanelOffers.h"

namespace eng {
class Button;
class GraphicRaycaster;
class Slider;
class Text;
class World;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class ToggleButton;

/// The in-play pause screen: volumes and haptics, Resume (behind the forced interstitial when it is
/// due), Home and Retry behind their interstitials, and the shop and customisation panels.
class UI_PausePanel : public eng::Behaviour {
public:
    eng::Ref<eng::Slider> musicSlider;
    eng::Ref<eng::Slider> soundSlider;
    eng::Ref<ToggleButton> hapticsBtn;
    eng::Ref<eng::Button> homeBtn;
    eng::Ref<eng::Button> retryBtn;
    eng::Ref<eng::Button> resumeBtn;
    eng::Ref<eng::Button> shopBtn;
    eng::Ref<eng::Button> customizationBtn;
    eng::Ref<eng::Text> versionText;
    /// The panel's own touch receiver, switched off once Resume, Home or Retry has been chosen.
    eng::Ref<eng::GraphicRaycaster> graphicRaycaster;
    PanelOffers offers;

    /// True while a pause panel is on screen or hidden with its canvas, not yet on its way out.
    static bool IsOpen(const eng::World& world);

    static void Reflect(eng::FieldTable<UI_PausePanel>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Switches touches and the Resume, Home and Retry buttons off after the first of them is chosen.
    void Lock();
    void OnResume();
    void OnHome();
    void OnRetry();
    void OnShop();
    void OnCustomization();
    /// Reports the close, resumes game time and asks for the interstitial that loads `scene`.
    void LeaveTo(int scene, const char* designEvent, const std::string& placement);
    static void ResumeStep(eng::Ref<UI_PausePanel> panel);
};

}  // namespace game
