#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace eng::sdk {

/// Which form is up.
enum class ConsentFormKind : int { Consent = 0, PrivacyOptions = 1 };

/// What the user chose on a form; the numbers are stored in the preferences.
enum class ConsentChoice : int { Declined = 0, Accepted = 1, Partial = 2 };

/// What the overlay shows; kept outside the class so its defaults are complete where it is used.
struct ConsentFormState {
    ConsentFormKind kind = ConsentFormKind::Consent;
    std::function<void(ConsentChoice)> answer;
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
    static void Accept() { Answer(ConsentChoice::Accepted); }
    static void Decline() { Answer(ConsentChoice::Declined); }
    /// Grants some purposes and refuses the others.
    static void AcceptSome() { Answer(ConsentChoice::Partial); }

    static inline Event<> onOpened{"Consent.FormOpened"};
    static inline Event<> onClosed{"Consent.FormClosed"};

    /// Counts down to the scripted answer; the frame calls it through the SDK overlay system.
    static void Tick(float unscaledSeconds);
    /// Used by the consent SDK: puts a form up; `answer` gets the user's choice.
    static void Begin(ConsentFormKind kind, std::function<void(ConsentChoice)> answer);
    /// Tests: drops the form without answering.
    static void Reset() { s = {}; }

private:
    static void Answer(ConsentChoice choice);
    static inline ConsentFormState s;
};

}  // namespace eng::sdk
