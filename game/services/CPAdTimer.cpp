/*
 * Counts a span down in unscaled time, so a paused time scale does not hold it up. Init fills both
 * times and starts it, Update subtracts and clamps at zero, and OnDisable blanks the display.
 */
#include "game/services/CPAdTimer.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void CPAdTimer::Init(float seconds) {
    totalTime = timeRemaining = seconds;
    Refresh();
    timerIsRunning = true;
}

void CPAdTimer::Update() {
    if (timerIsRunning && timeRemaining > 0.f) timeRemaining -= eng::Time::unscaledDeltaTime();
    if (timerIsRunning && timeRemaining <= 0.f) {
        timeRemaining = 0.f;
        timerIsRunning = false;
    }
    Refresh();
}

void CPAdTimer::OnDisable() {
    timerIsRunning = false;
    totalTime = timeRemaining = 0.f;
    if (eng::Text* label = timerLbl.Get()) label->SetText("");
    if (eng::Image* bar = timerBar.Get()) bar->SetFillAmount(0.f);
}

void CPAdTimer::Refresh() {
    // The cast drops the fraction: after Init(5), 4.9 seconds left reads "4" with the bar at 0.98,
    // and the last second reads "0".
    if (eng::Text* label = timerLbl.Get()) label->SetText(std::to_string(static_cast<int>(timeRemaining)));
    if (eng::Image* bar = timerBar.Get())
        bar->SetFillAmount(totalTime > 0.f ? timeRemaining / totalTime : 0.f);
}

void CPAdTimer::Reflect(eng::FieldTable<CPAdTimer>& f) {
    f.Add("timerBar", &CPAdTimer::timerBar).Add("timerLbl", &CPAdTimer::timerLbl);
}

}  // namespace game
