#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Slider;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class ToggleButton;

/// The main menu's options: volumes, haptics, consent and privacy links, the version, close.
class UI_SettingsPanel : public eng::Behaviour {
public:
    eng::Ref<eng::Slider> musicSlider;
    eng::Ref<eng::Slider> soundSlider;
    eng::Ref<ToggleButton> hapticsBtn;
    eng::Ref<eng::Button> consentBtn;
    eng::Ref<eng::Button> privacyBtn;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Text> versionText;

    static void Reflect(eng::FieldTable<UI_SettingsPanel>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnConsent();
    void OnPrivacy();
    void OnClose();
};

}  // namespace game
