#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class StudentDialogueSounds;

/// A character's chatter: a line when the player comes near or taps it, spaced out across every
/// character by one shared clock.
class AIDialogues : public eng::Behaviour {
public:
    std::shared_ptr<StudentDialogueSounds> dialogueSounds;
    /// Game time of the last line any character spoke.
    static inline float lastDialogueTime = -1000.f;

    void PlaySoundOnInteraction();

    static void Reflect(eng::FieldTable<AIDialogues>& f);

protected:
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void TryPlay(float gap);
};

}  // namespace game
