#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class AudioClip;
class Button;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractablePiano3d;

/// The piano panel: a row of keys, a button that plays the panel's melody and a close button that
/// sends the player back from the seat.
class UI_Piano : public eng::Behaviour {
public:
    static constexpr float kNoteVolume = 0.8f;
    /// Real seconds the player's hands move for each note.
    static constexpr float kNoteSeconds = 0.3f;
    /// Real seconds between the notes of the melody.
    static constexpr float kMelodyStep = 0.35f;

    /// One clip per key, in the order of `keys`.
    std::vector<std::shared_ptr<eng::AudioClip>> notes;
    std::vector<eng::Ref<eng::Button>> keys;
    /// Key indices of the melody, played in turn.
    std::vector<int> melody;
    eng::Ref<eng::Button> melodyButton;
    eng::Ref<eng::Button> closeButton;

    void Init(InteractablePiano3d* piano);
    void PlayNote(int key);
    void PlayMelody();
    void Close();
    bool playingMelody() const { return _playingMelody; }

    static void Reflect(eng::FieldTable<UI_Piano>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine Melody();
    eng::Routine HandsFor(float seconds);

    eng::Ref<InteractablePiano3d> _piano;
    bool _playingMelody = false;
    bool _closed = false;
    int _handMoves = 0;
};

}  // namespace game
