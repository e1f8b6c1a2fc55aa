#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class AudioClip;
class Image;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The splash scene: opening music, a short loading bar, then the gameplay scene on the first run
/// after install and the main menu on every later run.
class UI_Splash : public eng::Behaviour {
public:
    static constexpr int MainMenuScene = 2;
    static constexpr int GameplayScene = 3;

    static UI_Splash* Instance() { return s_instance.Get(); }

    /// The loading bar's fill image.
    eng::Ref<eng::Image> filler;
    /// Seconds of game time before the next scene loads.
    float splashWaitTime = 3.f;
    std::shared_ptr<eng::AudioClip> musicClip;

    static void Reflect(eng::FieldTable<UI_Splash>& f);

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Routine Splash();
    std::string musicClipName() const;
    void SetMusicClipName(const std::string& name);
    bool _duplicate = false;
    static inline eng::Ref<UI_Splash> s_instance;
};

}  // namespace game
