#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Button;
class ParticleSystem;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractablePiano3d;
class Melody;
class SelectableButton;

/// The piano panel: whichever key is tapped, the next note of the chosen tune sounds, unless the last
/// note is still running; a row of tune buttons picks the tune, some behind a video until unlocked.
class UI_Piano : public eng::Behaviour {
public:
    static constexpr const char* kPlacement = "Piano3d";

    eng::Ref<eng::Transform> tonesParent;
    eng::TemplateRef btnPrefab;
    /// The tunes offered, in button order; the first is chosen at opening.
    std::vector<std::shared_ptr<Melody>> melodies;
    /// The buttons made at `Init`, one per playable tune of `melodies`.
    std::vector<eng::Ref<SelectableButton>> toneButtons;
    std::vector<eng::Ref<eng::Button>> keys;
    eng::Ref<eng::Button> closeButton;
    /// Game seconds at which the last note started.
    float lastPlayTime = 0.f;
    float lastNoteDuration = 0.f;
    /// The next note of the chosen tune.
    int currNote = 0;

    void Init(InteractablePiano3d* piano);
    void OnClickMelody(const std::shared_ptr<Melody>& melody, SelectableButton& btn);
    void OnKeyPressed();
    void ClosePanel();
    void SelectMelody(const std::shared_ptr<Melody>& melody, SelectableButton& btn);
    const std::shared_ptr<Melody>& melody() const { return _melody; }

    static void Reflect(eng::FieldTable<UI_Piano>& f);

protected:
    void OnDisable() override;

private:
    void ChooseMelody(const std::shared_ptr<Melody>& melody, const SelectableButton& btn);
    void SetHandsMoving(bool moving);
    void MakeToneButtons();

    std::shared_ptr<Melody> _melody;
    eng::Ref<InteractablePiano3d> _piano;
    eng::Ref<eng::ParticleSystem> _note;
    eng::TweenHandle _handsStop;
    bool _closed = false;
};

}  // namespace game
