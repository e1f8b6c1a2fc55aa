/*
 * Holds the one consent form that can be up and delivers its answer once, from a button or from
 * the scripted countdown. Begin fills the state, Tick counts down, and both routes end in Answer,
 * which clears the state and calls back. A form counts as showing while its callback is set.
 */
#include "engine/sdk/ConsentForm.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/sdk/SdkOverlaySystem.h"
#include "engine/sdk/SdkSimulation.h"

namespace eng::sdk {

namespace {

std::optional<ConsentChoice> ScriptedChoice(const std::string& scripted) {
    if (scripted == "accept") return ConsentChoice::Accepted;
    if (scripted == "decline") return ConsentChoice::Declined;
    if (scripted == "partial") return ConsentChoice::Partial;
    return std::nullopt;
}

const char* ToText(ConsentChoice choice) {
    switch (choice) {
        case ConsentChoice::Accepted:
            return "accepted";
        case ConsentChoice::Partial:
            return "partly accepted";
        default:
            return "declined";
    }
}

}  // namespace

// Replaces whatever form is up without answering it, so check showing() first. An empty `answer`
// would leave the form counted as not showing.
void ConsentFormOverlay::Begin(ConsentFormKind kind, std::function<void(ConsentChoice)> answer) {
    auto sim = SdkSimulation::Settings();
    const auto& c = sim->consent;
    // Privacy options use their own scripted answer only if one is set; otherwise they share
    // formAnswer.
    const bool ownAnswer = kind == ConsentFormKind::PrivacyOptions && !c.privacyOptionsAnswer.empty();
    s = {kind, std::move(answer), ownAnswer ? c.privacyOptionsAnswer : c.formAnswer, c.formAnswerDelay};
    SdkOverlaySystem::EnsureInCurrentWorld();
    Log::Info("Consent: showing the {} form",
              kind == ConsentFormKind::Consent ? "consent" : "privacy options");
    onOpened.Raise();
}

void ConsentFormOverlay::Tick(float unscaledSeconds) {
    if (!showing()) return;
    // Text other than the three known answers starts no countdown, so the form waits for a button.
    const auto scripted = ScriptedChoice(s.scripted);
    if (!scripted) return;
    s.secondsLeft -= unscaledSeconds;
    if (s.secondsLeft <= 0.f) Answer(*scripted);
}

void ConsentFormOverlay::Answer(ConsentChoice choice) {
    if (!showing()) return;
    // The callback is moved out and the state cleared before it runs, so it already sees showing()
    // as false and can open another form without this call wiping it.
    auto answer = std::move(s.answer);
    s = {};
    Log::Info("Consent: form {}", ToText(choice));
    onClosed.Raise();
    answer(choice);
}

}  // namespace eng::sdk
