#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/Singleton.h"

namespace eng {
class AudioClip;
class Image;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The splash scene: opening music, a short loading bar, then the gameplay scene on the first run
/// after install and the main menu on every later run.
class UI_Splash : public Singleton<UI_Splash> {
public:
    static constexpr int MainMenuScene = 2;
    static constexpr int GameplayScene = 3;

    /// The loading bar's fill image.
    eng::Ref<eng::Image> filler;
    /// Seconds of game time before the next scene loads.
    float splashWaitTime = 3.f;
    std::shared_ptr<eng::AudioClip> musicClip;

    static void Reflect(eng::FieldTable<UI_Splash>& f);

protected:
    void Start() override;

private:
    eng::Routine Splash();
    std::string musicClipName() const;
    void SetMusicClipName(const std::string& name);
};

}  // namespace game
