/*
 * Shows the frame rate as a whole number from unscaled time, so pausing or speeding up the game
 * does not change the reading.
 */
#include "game/framework/FPSSettings.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/time/Time.h"

namespace game {

void FPSSettings::Reflect(eng::FieldTable<FPSSettings>& f) {
    f.Add("fpsTxt", &FPSSettings::fpsTxt);
}

void FPSSettings::Update() {
    float dt = eng::Time::unscaledDeltaTime();
    // The cast truncates, so 0.017 s shows 58; a zero duration shows 0 instead of dividing by
    // zero.
    avgFrameRate = dt > 0.f ? static_cast<int>(1.f / dt) : 0;
    if (eng::Text* t = fpsTxt.Get()) t->SetText(std::to_string(avgFrameRate) + " FPS");
}

}  // namespace game
