#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Outline.h"
#include "engine/ui/WaypointIndicator.h"

namespace game {

/// The orange outline that marks a waypoint target near the player.
inline constexpr eng::Color kHintOutlineColor{1.f, 113.f / 255.f, 0.f, 1.f};
/// Hint outline radius around the player, world units.
inline constexpr float kHintOutlineDistance = 30.f;
/// Seconds of game time between two hint distance checks.
inline constexpr float kHintCheckInterval = 0.1f;

/// The main highlight: only the visible parts, so it reads as "this one, right here".
void ShowMainOutline(eng::Outline& outline, float width, eng::Color color);
/// The hint outline: the whole object, hidden parts included, so a target behind a wall still shows.
void ShowHintOutline(eng::Outline& outline, float width, eng::Color color);

/// The player's root, or null when the scene has no game manager or player references.
eng::Transform* PlayerRoot();
/// True when the player is nearer than `distance` to `target`; false without a player.
bool PlayerWithin(const eng::Transform& target, float distance);

/// How one kind of outlined object draws its waypoint hint.
struct HintStyle {
    /// Hint width as a share of the authored width; without one the hint keeps the current width.
    std::optional<float> widthFactor;
    /// Taking the hint down also puts the authored colour back.
    bool restoresColor = false;
};

/// An outlined object's main highlight and waypoint hint, kept by the behaviour that owns the outline.
/// The hint check runs as that behaviour's routine, so it ends when the owner goes.
class HintOutline {
public:
    explicit HintOutline(HintStyle style = {}) : _style(style) {}

    /// Takes the authored width and colour, which the highlight returns to.
    void Remember(const eng::Outline& outline);
    /// The main highlight on or off; false, with nothing changed, when there is no outline.
    bool SetMain(const eng::Ref<eng::Outline>& outline, bool on) const;
    /// Shows the marker and (re)starts the hint check, which skips its turns while `showingMain`.
    /// `outline` and `showingMain` must be the owner's own fields: the check reads them every turn.
    void EnableWaypoint(eng::Behaviour& owner, const eng::Ref<eng::Outline>& outline,
                        const eng::Ref<eng::WaypointIndicator>& indicator, const bool& showingMain);
    /// Stops the check and takes its hint down, then hides the marker.
    void DisableWaypoint(eng::Behaviour& owner, const eng::Ref<eng::Outline>& outline,
                         const eng::Ref<eng::WaypointIndicator>& indicator);
    bool IsChecking() const { return static_cast<bool>(_check); }

private:
    eng::Routine Check(const eng::Ref<eng::Outline>& outline, const eng::Transform& target,
                       const bool& showingMain) const;

    HintStyle _style;
    float _width = 2.f;
    eng::Color _mainColor = eng::Color::White();
    eng::RoutineHandle _check;
};

/// Sets the main-outline flag; the baby's prop and interactable halves share it, so `twin` follows.
template <class Self, class Twin>
void SetShowingMainOutline(Self& self, const eng::Ref<Twin>& twin, bool on) {
    self.isShowingMainOutline = on;
    if (self.isBaby)
        if (Twin* t = twin.Get()) t->isShowingMainOutline = on;
}

}  // namespace game
