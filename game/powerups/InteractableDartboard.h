#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/InteractionContracts.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class Animator;
class LineRenderer;
class SplineContainer;
}  // namespace eng

namespace game {

class Dart;
class PlayerInteractionHandler;
class UI_Dartboard;

/// The dartboard power-up: the camera moves in front of the board, an aim point sweeps along a drawn arc
/// and each throw freezes it; the dart scores by how far the aim stopped from the centre line.
class InteractableDartboard : public BaseInteractable, public IHighlight, public IName, public IPowerup {
public:
    static constexpr float kCameraInSeconds = 0.5f;
    static constexpr float kCameraOutSeconds = 0.3f;
    static constexpr float kSweepSeconds = 1.5f;
    static constexpr float kThrowDelay = 0.6f;
    static constexpr float kStationsBackAfter = 10.f;
    /// Beyond this distance from the centre line a dart scores nothing.
    static constexpr float kScoringBand = 0.25f;
    /// From this score up a dart is a perfect 100.
    static constexpr int kPerfectFrom = 96;

    /// A throw may start now; the panel's throw button reads it.
    static inline bool canThrowDart = false;

    PowerupType _powerupType = PowerupType::Dartboard;
    eng::Ref<eng::Transform> _cameraPosition;
    eng::TemplateRef _dartPrefab;
    /// The aim point; its local y is the distance from the board's centre line.
    eng::Ref<eng::Transform> _dartTarget;
    eng::Ref<eng::Transform> _dartTopPosition;
    eng::Ref<eng::Transform> _dartBottomPosition;
    eng::Ref<eng::SplineContainer> _splineContainer;
    eng::Ref<eng::LineRenderer> _lineRenderer;
    /// The arc's start, middle and end markers, children of the spline's object; the end one follows the aim.
    std::vector<eng::Ref<eng::Transform>> _positions;
    int _linePoints = 20;

    /// The score of a dart whose aim stopped `distance` from the centre line: 0 beyond the band, else
    /// (1 - d) x 100 cut to a whole number, and 100 from 96 up. `perfect` says which.
    static int ScoreAt(float distance, bool* perfect = nullptr);

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType type) override;
    /// Only a power-up: empty hands do nothing here.
    void IdleInteraction(IPickable* /*pickable*/) override {}
    void OnHighlightStart() override { BaseInteractable::OnHighlightStart(); }
    void OnHighlightEnd() override { BaseInteractable::OnHighlightEnd(); }
    std::string Name() override { return BaseInteractable::Name(); }

    void StartDartMinigame();
    void StopDartMinigame();
    void OnThrowDart();
    int CalculateScore();
    void UpdateSpline();

    bool playing() const { return _playing; }
    UI_Dartboard* panel() const { return _dartboardUI.Get(); }
    Dart* dartInHand() const { return _dartInHand.Get(); }
    bool sweeping() const { return _targetAnimation.IsActive(); }

    static void Reflect(eng::FieldTable<InteractableDartboard>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCameraIn();
    void PlaceDartInHand();
    void StartDartPathAnimation();
    void UpdateLineRenderer();
    void ThrowDart();
    void OnDartHitBoard();
    void OnCameraOut();
    /// Ends a pending throw and a dart in flight, so nothing lands after the game.
    void CancelThrow();

    PowerupFrame _frame{{.input = true,
                         .hud = true,
                         .overlayCanvas = true,
                         .waypoints = true,
                         .interactionPrompt = true,
                         .family = true}};
    eng::Ref<PlayerInteractionHandler> _interactionHandler;
    eng::Ref<eng::Animator> _handAnimator;
    eng::Ref<eng::Transform> _camera;
    eng::Vector3 _prevCameraPosition{0.f};
    eng::Vector3 _prevCameraRotation{0.f};
    eng::Ref<UI_Dartboard> _dartboardUI;
    eng::Ref<Dart> _dartInHand;
    eng::TweenHandle _targetAnimation;
    eng::TweenHandle _pendingThrow;
    eng::TweenHandle _flight;
    /// From the start to the stop; a second start in between is refused.
    bool _playing = false;
};

}  // namespace game
