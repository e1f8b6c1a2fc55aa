#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "game/services/AbstractManager.h"

namespace game {

/// The kit's start-up: privacy consent first, then analytics, ads, attribution and a remote-config
/// refresh on a fixed timeline, then init-complete, then cross-promotion. Also answers the consent
/// questions from the consent manager's flags.
class PluginsInitializer : public AbstractManager<PluginsInitializer> {
public:
    static constexpr const char* TAG = "PluginsInitializer";

    /// Init-complete: raised at most once per run.
    static inline eng::Event<> OnInitComplete{"PluginsInitializer.OnInitComplete"};
    /// Raised each time a consent flow has delivered its answers.
    static inline eng::Event<> OnConsentChanged{"PluginsInitializer.OnConsentChanged"};
    /// A timeline run was started by a flow that ended with consent obtained.
    static inline bool pluginsInitFlag = false;
    /// The timeline has reached init-complete.
    static inline bool canLoadNextScene = false;
    /// OnInitComplete has been raised.
    static inline bool nextSceneLoaded = false;

    /// Adds a handler; after init-complete it is called at once instead (only this one).
    template <class T>
    static void SubscribeOnInitFinishedEvent(T* owner, void (T::*method)()) {
        OnInitComplete.Attach(owner, method);
        if (nextSceneLoaded) (owner->*method)();
    }
    template <class T>
    static void UnsubscribeOnInitFinishedEvent(T* owner, void (T::*method)()) {
        OnInitComplete.Detach(owner, method);
    }

    static bool IsGDPRArea();
    static bool HasObtainedConsentByUMP();
    /// Outside the consent area always; inside it once consent was given.
    static bool HasGDPRConsent();
    static bool IsTrackingAllowed();

    /// Starts the consent flow; the timeline follows its end.
    void Initialize();
    bool initializeCalled() const { return _initializeCalled; }
    void InitConsentandTracking();
    /// The consent flow's answer; the timeline starts on the main thread a queue hop later.
    void OnConsentTrackingFlowCompleted(bool hasConsent, bool canTrack);
    void InitializeThirdPartyPlugins(bool hasConsent);
    /// Inside the consent area (or when it is unknown) shows the privacy options, or the consent flow
    /// when there are none; outside it warns. `callback` runs when that ends.
    void UpdateConsent(std::function<void()> callback);
    void InitCrossPromotion();
    /// Timeline runs started so far.
    int timelineRuns() const { return _timelineRuns; }
    /// The init-complete step: marks the timeline done and raises OnInitComplete unless it was raised.
    static void RaiseInitComplete();

    /// Tests: flags and handlers back to their start values.
    static void ResetStatics();

private:
    eng::Routine InitializationRoutine();

    bool _initializeCalled = false;
    int _timelineRuns = 0;
};

}  // namespace game
