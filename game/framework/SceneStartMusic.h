#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Remembers how far the opening music has played, so the next scene continues it without a jump.
/// A scene that plays the opening music itself names the clip: it starts it from the remembered
/// position on its first frame, so coming back to that scene picks the music up where it was left.
class SceneStartMusic : public eng::Behaviour {
public:
    /// The source that plays the opening music; unset follows the sound service's music source.
    eng::Ref<eng::AudioSource> mainMenuMusic;
    /// The scene's opening music; none leaves the music as the scene found it.
    std::shared_ptr<eng::AudioClip> musicClip;
    float volume = 0.75f;
    /// Seconds into the opening music; whoever continues it resets this to 0.
    static inline float time = 0.f;

    static void Reflect(eng::FieldTable<SceneStartMusic>& f);

protected:
    void Start() override;
    void Update() override;

private:
    eng::AudioSource* Source() const;
    std::string musicClipName() const;
    void SetMusicClipName(const std::string& name);
};

}  // namespace game
