#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Behaviour;
class Slider;
class Text;
}  // namespace eng

namespace game {

class ToggleButton;

/// The volume sliders, haptics toggle and version line that the settings and pause panels share.
namespace PanelOptions {

/// "v" and the application version.
std::string VersionText();

/// Slides both sliders to the stored volumes (music over 0.25 s, sound over 0.3 s) and calls `done`
/// when the sound slider arrives, so the opening slide itself never writes a volume.
void SlideToStoredVolumes(eng::Slider* music, eng::Slider* sound, bool unscaled, std::function<void()> done);

/// Music and sound slider changes go to the sound service from now on.
void AttachVolumeListeners(eng::Behaviour& owner, eng::Slider* music, eng::Slider* sound);
void RemoveVolumeListeners(eng::Slider* music, eng::Slider* sound);

/// Flips the stored haptics switch, confirms with a light impact (felt only when now on) and shows it.
void ToggleHaptics(ToggleButton* toggle);

/// The shared controls as a panel's fields hold them.
struct Controls {
    eng::Ref<eng::Text> version;
    eng::Ref<eng::Slider> music;
    eng::Ref<eng::Slider> sound;
    eng::Ref<ToggleButton> haptics;
};

/// Shows the version, slides the volumes in (on real time when `unscaled`) and only then listens to
/// them, and shows the haptics switch, whose press reports `hapticsEvent` before it flips.
void Bind(eng::Behaviour& owner, const Controls& controls, bool unscaled, std::string hapticsEvent);
/// Stops listening to the sliders and the haptics button.
void Unbind(const Controls& controls);

}  // namespace PanelOptions

}  // namespace game
