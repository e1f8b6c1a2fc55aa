#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Remembers how far the opening music has played, so the next scene continues it without a jump.
class SceneStartMusic : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> mainMenuMusic;
    /// Seconds into the opening music; whoever continues it resets this to 0.
    static inline float time = 0.f;

    static void Reflect(eng::FieldTable<SceneStartMusic>& f);

protected:
    void Update() override;
};

}  // namespace game
