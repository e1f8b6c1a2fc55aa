#include "engine/sdk/ConsentForm.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkOverlaySystem.h"
#include "engine/sdk/SdkSimulation.h"

namespace eng::sdk {

void ConsentFormOverlay::Begin(ConsentFormKind kind, std::function<void(bool)> answer) {
    auto sim = SdkSimulation::Settings();
    s = {kind, std::move(answer), sim->consent.formAnswer, sim->consent.formAnswerDelay};
    SdkOverlaySystem::EnsureInCurrentWorld();
    Log::Info("Consent: showing the {} form",
              kind == ConsentFormKind::Consent ? "consent" : "privacy options");
    onOpened.Raise();
}

void ConsentFormOverlay::Tick(float unscaledSeconds) {
    if (!showing() || (s.scripted != "accept" && s.scripted != "decline")) return;
    s.secondsLeft -= unscaledSeconds;
    if (s.secondsLeft <= 0.f) Answer(s.scripted == "accept");
}

void ConsentFormOverlay::Answer(bool accepted) {
    if (!showing()) return;
    auto answer = std::move(s.answer);
    s = {};
    Log::Info("Consent: form {}", accepted ? "accepted" : "declined");
    onClosed.Raise();
    answer(accepted);
}

}  // namespace eng::sdk
