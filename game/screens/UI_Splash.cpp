/*
 * Runs the opening as one routine: log, animate the bar, start the music, wait, then load the next
 * scene by index. The first-launch flag is read after the wait, so it has to keep its value until
 * then. Reflection sees the clip as a name, through a getter and setter pair.
 */
#include "game/screens/UI_Splash.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/SceneStartMusic.h"
#include "game/services/ZelkCorePrefs.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

// A duplicate destroyed itself in Awake and is never started.
void UI_Splash::Start() {
    StartRoutine(Splash());
}

eng::Routine UI_Splash::Splash() {
    ZelkCoreSDK::LogDesignEvent("Splash");
    if (eng::Image* bar = filler.Get()) {
        bar->SetFillAmount(0.75f);
        // With the default 3 seconds the tween runs from second 1 to second 4, so the bar stands
        // near 0.94 when the load begins.
        eng::DOFillAmount(*bar, 1.f, splashWaitTime).SetDelay(1.f).SetEase(eng::Ease::InOutSine);
    }
    EventManager::Sounds::ChangeAndPlayMusic.Raise(musicClip, 0.75f, SceneStartMusic::time);
    // Cleared only after it was passed on above; a later read gets 0.
    SceneStartMusic::time = 0.f;
    co_await eng::Seconds(splashWaitTime);
    // The bar may still be filling; the next scene simply replaces it.
    eng::SceneManager::LoadSceneAsync(ZelkCorePrefs::Instance().isFirstLaunch ? GameplayScene
                                                                              : MainMenuScene);
}

std::string UI_Splash::musicClipName() const {
    return musicClip ? musicClip->name : std::string{};
}

void UI_Splash::SetMusicClipName(const std::string& name) {
    // An empty name clears the clip without a load, mirroring the getter's empty string for no
    // clip.
    musicClip = name.empty() ? nullptr : eng::AudioClip::Load(name);
}

void UI_Splash::Reflect(eng::FieldTable<UI_Splash>& f) {
    f.Add("filler", &UI_Splash::filler)
        .Add("splashWaitTime", &UI_Splash::splashWaitTime, 3.f)
        .AddProperty<std::string>("musicClip", &UI_Splash::musicClipName, &UI_Splash::SetMusicClipName,
                                  std::string{});
}

}  // namespace game
