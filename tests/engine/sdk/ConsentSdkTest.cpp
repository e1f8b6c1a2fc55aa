/*
 * Follows the consent flow from the first info update, through the consent form or the privacy
 * options form, to the status and choice that remain. Run turns each callback-style call into a
 * plain one by pumping the game thread until the callback arrives. Forms are answered either by
 * the script in the simulation settings or by a direct Accept or Decline on ConsentFormOverlay,
 * which stands for a button press. The status is saved, so tests that go through several cases
 * call Reset between them, and a new setting is followed by an update before its effect is
 * checked.
 */
#include "engine/sdk/ConsentForm.h"
#include "engine/sdk/ConsentSdk.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace eng::test {
namespace {

using namespace eng::sdk;

class ConsentSdkTest : public SdkTest {
protected:
    /// Runs one consent call to its game-thread callback.
    std::optional<FormError> Run(const std::function<void(ConsentCallback)>& call, double seconds = 5.0) {
        // A plain bool is enough, since the callback runs on this thread inside PumpUntil.
        bool done = false;
        std::optional<FormError> error;
        call([&](std::optional<FormError> e) {
            done = true;
            error = e;
        });
        EXPECT_TRUE(PumpUntil([&] { return done; }, seconds));
        // A timeout also returns an empty error, the same as success; it is the failed expectation
        // above that marks the test.
        return error;
    }
    std::optional<FormError> Update() { return Run(&ConsentSdk::RequestInfoUpdate); }
};

TEST_F(ConsentSdkTest, Consent_RequiredFormTakesTheScriptedAnswerAndTheStatusPersists) {
    EXPECT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentSdk::CanRequestAds());
    EXPECT_EQ(Update(), std::nullopt);
    EXPECT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(ConsentSdk::IsConsentFormAvailable());
    // Having a form ready is not enough: with consent required, ads stay barred until the form has
    // been answered.
    EXPECT_FALSE(ConsentSdk::CanRequestAds());

    bool done = false;
    ConsentSdk::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) {
        EXPECT_EQ(e, std::nullopt);
        done = true;
    });
    ASSERT_TRUE(PumpUntil([] { return ConsentFormOverlay::showing(); }));
    EXPECT_EQ(ConsentFormOverlay::kind(), ConsentFormKind::Consent);
    // Still inside the delay of the scripted answer, so the form must remain open; the next wait
    // lets the delay run out.
    tw.StepSeconds(0.25f);
    EXPECT_TRUE(ConsentFormOverlay::showing()) << "the scripted answer waits its delay";
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_FALSE(ConsentFormOverlay::showing());
    EXPECT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentSdk::CanRequestAds());
    EXPECT_TRUE(ConsentSdk::PurposesAccepted());

    // A restart: the store reopens and the SDK forgets its memory; the next update keeps the answer.
    ConsentSdk::Shutdown();
    Preferences::Close();
    // Read before any new update, so the value can only come from the reopened store.
    EXPECT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(Update(), std::nullopt);
    EXPECT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Obtained);
    // Once an answer is stored, the call completes without an error and without opening a form.
    EXPECT_EQ(Run(&ConsentSdk::LoadAndShowConsentFormIfRequired), std::nullopt);
    EXPECT_FALSE(ConsentFormOverlay::showing());
}

TEST_F(ConsentSdkTest, Consent_APressedButtonWinsOverTheScriptedAnswer) {
    ASSERT_EQ(Update(), std::nullopt);
    bool done = false;
    ConsentSdk::LoadAndShowConsentFormIfRequired([&](std::optional<FormError>) { done = true; });
    ASSERT_TRUE(PumpUntil([] { return ConsentFormOverlay::showing(); }));
    // The press completes the callback before Decline returns, so done is checked without further
    // pumping. The pumping above stopped as soon as the form appeared, ahead of the scripted
    // answer.
    ConsentFormOverlay::Decline();
    EXPECT_TRUE(done);
    // Obtained means that an answer was given, not that it was yes; PurposesAccepted tells the two
    // apart.
    EXPECT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Obtained);
    EXPECT_FALSE(ConsentSdk::PurposesAccepted());
}

TEST_F(ConsentSdkTest, Consent_ScriptedAnswersAreTheChoiceEachFormReports) {
    // An empty privacy options answer falls back to the form's: "decline" with "" gives Declined
    // on both forms, while "decline" with "accept" gives Declined and then Accepted.
    struct Case {
        const char* formAnswer;
        const char* privacyOptionsAnswer;
        ConsentChoice onForm, onPrivacyOptions;
    } cases[] = {
        {"accept", "", ConsentChoice::Accepted, ConsentChoice::Accepted},
        {"decline", "", ConsentChoice::Declined, ConsentChoice::Declined},
        {"partial", "", ConsentChoice::Partial, ConsentChoice::Partial},
        {"decline", "accept", ConsentChoice::Declined, ConsentChoice::Accepted},
        {"accept", "decline", ConsentChoice::Accepted, ConsentChoice::Declined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.formAnswer) + "/" + c.privacyOptionsAnswer);
        Simulate([&](SdkSimulationSettings& s) {
            s.consent.formAnswer = c.formAnswer;
            s.consent.privacyOptionsAnswer = c.privacyOptionsAnswer;
        });
        // Clears the answer saved by the previous case; with it still in place no form would be
        // required and the new script would go unused.
        ConsentSdk::Reset();
        ASSERT_EQ(Update(), std::nullopt);
        ASSERT_EQ(Run(&ConsentSdk::LoadAndShowConsentFormIfRequired), std::nullopt);
        EXPECT_EQ(ConsentSdk::consentChoice(), c.onForm);
        // A partial answer does not count as accepting the purposes, although the status is still
        // Obtained.
        EXPECT_EQ(ConsentSdk::PurposesAccepted(), c.onForm == ConsentChoice::Accepted);
        EXPECT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Obtained) << "answered, whatever the answer";
        ASSERT_EQ(Run(&ConsentSdk::ShowPrivacyOptionsForm), std::nullopt);
        EXPECT_EQ(ConsentSdk::consentChoice(), c.onPrivacyOptions);
    }
}

TEST_F(ConsentSdkTest, Consent_FormWaitsForAPressWhenTheScriptSaysNone) {
    // "none" switches the scripted answer off, so the form and its pending callback last until a
    // button is pressed.
    Simulate([](SdkSimulationSettings& s) { s.consent.formAnswer = "none"; });
    ASSERT_EQ(Update(), std::nullopt);
    bool done = false;
    ConsentSdk::LoadAndShowConsentFormIfRequired([&](std::optional<FormError>) { done = true; });
    // The form arrives from the SDK thread; wait for it, then let time pass with nobody pressing.
    ASSERT_TRUE(PumpUntil([] { return ConsentFormOverlay::showing(); }));
    tw.StepSeconds(3.f);
    EXPECT_TRUE(ConsentFormOverlay::showing());
    EXPECT_FALSE(done);
    ConsentFormOverlay::Accept();
    EXPECT_TRUE(done);
    EXPECT_TRUE(ConsentSdk::PurposesAccepted());
}

TEST_F(ConsentSdkTest, Consent_SimulatedStatusesMapToTheSdksStatus) {
    // Ads and forms are separate questions: "obtained" allows ads and still offers a form,
    // "not_required" allows ads without one, and "unknown" and "required" offer a form but bar
    // ads.
    struct Case {
        const char* simulated;
        ConsentStatus status;
        bool canRequestAds;
        bool formAvailable;
    } cases[] = {
        {"not_required", ConsentStatus::NotRequired, true, false},
        {"obtained", ConsentStatus::Obtained, true, true},
        {"unknown", ConsentStatus::Unknown, false, true},
        {"required", ConsentStatus::Required, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.simulated);
        // Drops the status saved by the case before, so each row starts from nothing and is judged
        // on its own update.
        ConsentSdk::Reset();
        Simulate([&](SdkSimulationSettings& s) { s.consent.status = c.simulated; });
        ASSERT_EQ(Update(), std::nullopt);
        EXPECT_EQ(ConsentSdk::consentStatus(), c.status);
        EXPECT_EQ(ConsentSdk::CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(ConsentSdk::IsConsentFormAvailable(), c.formAvailable);
    }
    // Not required: nothing to show, done at once.
    ConsentSdk::Reset();
    Simulate([](SdkSimulationSettings& s) { s.consent.status = "not_required"; });
    ASSERT_EQ(Update(), std::nullopt);
    EXPECT_EQ(Run(&ConsentSdk::LoadAndShowConsentFormIfRequired), std::nullopt);
    EXPECT_FALSE(ConsentFormOverlay::showing());
}

TEST_F(ConsentSdkTest, Consent_UpdateFailsOfflineOrWhenSimulatedAndKeepsTheStatus) {
    // Puts a known status in place first, so the end of the test can show that neither kind of
    // failure overwrote it.
    ASSERT_EQ(Update(), std::nullopt);
    ASSERT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Required);

    Reachability::SetOverride(NetworkReachability::NotReachable);
    auto offline = Update();
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->code, static_cast<int>(ConsentSdk::ErrorCode::Network));
    EXPECT_TRUE(Run(&ConsentSdk::LoadAndShowConsentFormIfRequired).has_value())
        << "the form cannot load offline";
    // Lifts the override, so the next failure comes from the simulated server and not from the
    // network check.
    Reachability::SetOverride(std::nullopt);

    Simulate([](SdkSimulationSettings& s) {
        s.consent.updateFails = true;
        // An arbitrary code and message, which must reach the caller unchanged.
        s.consent.failureCode = 7;
        s.consent.failureMessage = "server said no";
    });
    auto failed = Update();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, 7);
    EXPECT_EQ(failed->message, "server said no");
    EXPECT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentSdkTest, Consent_PrivacyOptionsFormShowsOnlyWhenRequired) {
    EXPECT_EQ(ConsentSdk::privacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown);
    ASSERT_EQ(Update(), std::nullopt);
    EXPECT_EQ(ConsentSdk::privacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
    bool done = false;
    ConsentSdk::ShowPrivacyOptionsForm([&](std::optional<FormError> e) {
        EXPECT_EQ(e, std::nullopt);
        done = true;
    });
    // Asserted without pumping: the privacy options form opens within the call itself, unlike the
    // consent form, which the tests wait for.
    ASSERT_TRUE(ConsentFormOverlay::showing());
    EXPECT_EQ(ConsentFormOverlay::kind(), ConsentFormKind::PrivacyOptions);
    ConsentFormOverlay::Decline();
    EXPECT_TRUE(done);
    EXPECT_FALSE(ConsentSdk::PurposesAccepted());

    Simulate([](SdkSimulationSettings& s) { s.consent.privacyOptionsRequired = false; });
    // The status is checked only after another update has taken in the changed setting.
    ASSERT_EQ(Update(), std::nullopt);
    EXPECT_EQ(ConsentSdk::privacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::NotRequired);
    auto error = Run(&ConsentSdk::ShowPrivacyOptionsForm);
    ASSERT_TRUE(error);
    // When the form is not required the call answers with an error instead of quietly succeeding,
    // and nothing is shown.
    EXPECT_EQ(error->code, static_cast<int>(ConsentSdk::ErrorCode::NotRequired));
    EXPECT_FALSE(ConsentFormOverlay::showing());
}

}  // namespace
}  // namespace eng::test
