#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace eng::sdk {

/// Which form is up.
enum class ConsentFormKind : int { Consent = 0, PrivacyOptions = 1 };

/// What the overlay shows; kept outside the class so its defaults are complete where it is used.
struct ConsentFormState {
    ConsentFormKind kind = ConsentFormKind::Consent;
    std::function<void(bool)> answer;
    std::string scripted;
    float secondsLeft = 0.f;
};

/// The consent or privacy-options form on screen, with its accept and decline buttons. Headless, the
/// simulation's scripted answer is given after a short delay unless a button is pressed first.
/// Game thread only.
class ConsentFormOverlay {
public:
    static bool showing() { return static_cast<bool>(s.answer); }
    static ConsentFormKind kind() { return s.kind; }
    static void Accept() { Answer(true); }
    static void Decline() { Answer(false); }

    static inline Event<> onOpened{"Consent.FormOpened"};
    static inline Event<> onClosed{"Consent.FormClosed"};

    /// Counts down to the scripted answer; the frame calls it through the SDK overlay system.
    static void Tick(float unscaledSeconds);
    /// Used by the consent SDK: puts a form up; `answer` gets true for accept.
    static void Begin(ConsentFormKind kind, std::function<void(bool)> answer);
    /// Tests: drops the form without answering.
    static void Reset() { s = {}; }

private:
    static void Answer(bool accepted);
    static inline ConsentFormState s;
};

}  // namespace eng::sdk
