/*
 * Shared wiring for panels with volume sliders, a haptics toggle and a version label. Bind fills
 * the controls from UserPrefs and hooks them up, and Unbind takes the listeners off again. Slider
 * changes go to SoundManager, while the haptics setting is written straight to UserPrefs.
 */
#include "game/screens/PanelOptions.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/time/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/SoundManager.h"
#include "game/framework/ToggleButton.h"
#include "game/framework/UserPrefs.h"
#include "game/services/ZelkCoreSDK.h"

namespace game::PanelOptions {

std::string VersionText() {
    return "v" + eng::Device::ApplicationVersion();
}

// With unscaled set, the slides ignore the time scale and still run in a paused game. The sound
// slide is the longer one, 0.3 s against 0.25 s, so done hangs on it; without a sound slider done
// runs at once.
void SlideToStoredVolumes(eng::Slider* music, eng::Slider* sound, bool unscaled, std::function<void()> done) {
    if (music) eng::DOValue(*music, UserPrefs::musicVolume(), 0.25f).SetUpdate(unscaled);
    if (!sound) {
        if (done) done();
        return;
    }
    eng::DOValue(*sound, UserPrefs::soundVolume(), 0.3f).SetUpdate(unscaled).OnComplete(std::move(done));
}

void AttachVolumeListeners(eng::Behaviour& owner, eng::Slider* music, eng::Slider* sound) {
    if (music)
        music->onValueChanged.AddListener(&owner, [](float value) {
            if (SoundManager* sm = SoundManager::Instance())
                sm->SetBGMusic(value);
            else
                eng::Log::Error("SoundManager not found; music volume not stored");
        });
    if (sound)
        sound->onValueChanged.AddListener(&owner, [](float value) {
            if (SoundManager* sm = SoundManager::Instance())
                sm->SetGameSound(value);
            else
                eng::Log::Error("SoundManager not found; sound volume not stored");
        });
}

// Clears each slider's whole listener list, not just what AttachVolumeListeners added.
void RemoveVolumeListeners(eng::Slider* music, eng::Slider* sound) {
    if (music) music->onValueChanged.RemoveAllListeners();
    if (sound) sound->onValueChanged.RemoveAllListeners();
}

void ToggleHaptics(ToggleButton* toggle) {
    const bool on = !UserPrefs::isHaptics();
    // Stored before the haptic is raised, so a handler that checks the preference already sees the
    // new value.
    UserPrefs::SetIsHaptics(on);
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::LightImpact);
    if (toggle) toggle->SetState(on);
}

void Bind(eng::Behaviour& owner, const Controls& controls, bool unscaled, std::string hapticsEvent) {
    if (eng::Text* t = controls.version.Get()) t->SetText(VersionText());
    // The slide may outlast the panel, so its callback holds a Ref and attaches nothing once the
    // owner is gone.
    eng::Ref<eng::Behaviour> self(&owner);
    // Listeners wait for the slide to end; attached earlier, they would send the moving slider's
    // in-between values to SoundManager as if the player had chosen them.
    SlideToStoredVolumes(controls.music.Get(), controls.sound.Get(), unscaled,
                         [self, music = controls.music, sound = controls.sound] {
                             if (eng::Behaviour* p = self.Get())
                                 AttachVolumeListeners(*p, music.Get(), sound.Get());
                         });
    if (ToggleButton* h = controls.haptics.Get()) {
        h->SetState(UserPrefs::isHaptics());
        if (eng::Button* b = h->btn.Get())
            b->onClick.AddListener(&owner, [event = std::move(hapticsEvent), toggle = controls.haptics] {
                ZelkCoreSDK::LogDesignEvent(event);
                ToggleHaptics(toggle.Get());
            });
    }
}

// The counterpart of Bind: call it before binding the same controls again, or one click would
// toggle haptics twice and change nothing.
void Unbind(const Controls& controls) {
    RemoveVolumeListeners(controls.music.Get(), controls.sound.Get());
    if (ToggleButton* h = controls.haptics.Get())
        if (eng::Button* b = h->btn.Get()) b->onClick.RemoveAllListeners();
}

}  // namespace game::PanelOptions
