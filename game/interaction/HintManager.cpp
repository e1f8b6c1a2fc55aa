/*
 * Draws a walkable route from this object to the current hint target and keeps it up to date each
 * frame. The target arrives through AssignHintTarget; the hint is then switched on by the HUD
 * button after a rewarded ad or by the ShowHint event, and both end in ActivateHint. While it is
 * active, Update snaps both ends to the navigation mesh, finds a path, subdivides it and hands the
 * points to the line renderer. Two flags are set and cleared together: one drives the path
 * updates, the other lets mini games hide and restore the line.
 */
#include "game/interaction/HintManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/HudControls.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
constexpr float kDay2HintDelay = 1.f;
constexpr int kSmoothPathCapacity = 1024;
}  // namespace

// Each section adds its start but not its end, since the next section begins there; the final push
// supplies the one end left over. Corners (0,0,0) and (2,0,0) with 10 segments give x = 0, 0.2 and
// so on to 1.8, then 2, which makes 11 points. A single corner comes out as itself.
void SubdividePath(std::span<const eng::Vector3> corners, int segments, std::vector<eng::Vector3>& out) {
    out.clear();
    if (corners.empty()) return;
    // Zero or less would skip the inner loop and leave just the last corner.
    segments = std::max(segments, 1);
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const eng::Vector3 a = corners[i], b = corners[i + 1];
        for (int j = 0; j < segments; ++j) {
            const float t = std::clamp(static_cast<float>(j) / static_cast<float>(segments), 0.f, 1.f);
            out.push_back(a + (b - a) * t);
        }
    }
    out.push_back(corners.back());
}

void HintManager::Awake() {
    // Saves reallocations while the path is rebuilt every frame. It is a starting size, not a
    // limit: 256 corners at 10 segments give 255 x 10 + 1 = 2551 points, and the vector grows to
    // hold them.
    _smoothPathBuffer.reserve(kSmoothPathCapacity);
    if (!lineRenderer) eng::Log::Error("LineRenderer is not assigned on {0}", gameObject().name);
}

// The ShowHint handler is a lambda that cannot be named again for a detach, so it is removed by
// its owner instead.
void HintManager::Bind(bool on) {
    using E = EventManager;
    eng::Hook(on, HudControls::OnHintPressed, this, &HintManager::HandleHintButtonPressed);
    eng::Hook(on, E::Hints::AssignHintTarget, this, &HintManager::SetHintTarget);
    eng::Hook(on, E::Tasks::OnTaskCompleted, this, &HintManager::DeactivateHint);
    eng::Hook(on, E::Tasks::OnTaskActivated, this, &HintManager::ShowHintOnDay2);
    eng::Hook(on, E::UI::HideHUD, this, &HintManager::HideHintForMiniGame);
    eng::Hook(on, E::Hints::HideHint, this, &HintManager::HideHintForMiniGame);
    eng::Hook(on, E::UI::ShowHUD, this, &HintManager::ShowHintAfterMiniGame);
    eng::Hook(on, E::Hints::ShowHintIfAlreadyActive, this, &HintManager::ShowHintAfterMiniGame);
    // ActivateHint answers whether it drew; the hub entry wants no answer.
    if (on)
        E::Hints::ShowHint.Attach(this, [this] { ActivateHint(); });
    else
        E::Hints::ShowHint.DetachOwner(this);
}

bool HintManager::CanActivate() const {
    if (lineRenderer && _currentTarget) return true;
    eng::Log::Warning("Cannot activate hint: Missing LineRenderer or Target");
    return false;
}

void HintManager::HandleHintButtonPressed(eng::SceneObject* hintButton) {
    _hintUIObject = hintButton;
    ZelkCoreSDK::LogDesignEvent("Gameplay:HUD:Hint:Click");
    // An ad watched for a hint that cannot be drawn would be a reward for nothing.
    if (!CanActivate()) return;
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) return;
    // The manager may be destroyed while the ad plays, so the callback keeps a reference it
    // resolves again rather than a raw pointer.
    eng::Ref<HintManager> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (HintManager* h = self.Get()) h->OnRewardedAdCompleted();
        },
        nullptr, "Hint");
}

void HintManager::OnRewardedAdCompleted() {
    // The target may have gone while the ad played; then the button stays for another try.
    if (!ActivateHint()) return;
    if (eng::SceneObject* button = _hintUIObject.Get()) button->SetActive(false);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Hint, 1.f);
    ZelkCoreSDK::LogDesignEvent("Gameplay:HUD:Hint:Claim");
}

void HintManager::SetHintTarget(eng::Transform* target) {
    _currentTarget = target;
}

bool HintManager::ActivateHint() {
    if (!CanActivate()) return false;
    _isHintActive = true;
    // Without this flag the mini game handlers return early and could neither hide the line nor
    // bring it back.
    _miniGameHintState = true;
    eng::LineRenderer* line = lineRenderer.Get();
    line->SetEnabled(true);
    UsePathMaterial(*line);
    return true;
}

// The copy is made once, so changes to it leave other users of the shared material alone. The line
// and the offsetter must hold the same copy, or the offset would not show on the line. If there is
// no shared material yet, the next activation tries again.
void HintManager::UsePathMaterial(eng::LineRenderer& line) {
    if (!_pathMaterial) {
        std::shared_ptr<eng::Material> shared = line.sharedMaterial();
        if (!shared) return;
        _pathMaterial = shared->Instantiate();
    }
    line.SetSharedMaterial(_pathMaterial);
    materialOffsetter.SetMaterial(_pathMaterial);
}

void HintManager::DeactivateHint(std::shared_ptr<Task> /*task*/) {
    if (eng::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
    // A free hint never hid the button; a paid one brings back the button it hid, if it still exists.
    if (_isHintActive)
        if (eng::SceneObject* button = _hintUIObject.Get()) button->SetActive(true);
    // Cleared only after the button check above, which depends on it.
    _isHintActive = false;
    _miniGameHintState = false;
}

void HintManager::ShowHintOnDay2(std::shared_ptr<Task> /*task*/) {
    std::optional<int> day = EventManager::Day::GetDayNum.Raise();
    // No answer from the day event is treated like any other day: no free hint.
    if (!day || *day != 2) return;
    eng::Tween::DelayedCall(
        kDay2HintDelay, [] { EventManager::Hints::ShowHint.RaiseIfHeard(); }, true)
        .SetTarget(*this);
}

// Only the renderer is switched off. The hint stays active and Update keeps recomputing the path,
// so the line is current when it returns.
void HintManager::HideHintForMiniGame() {
    if (!_miniGameHintState) return;
    if (eng::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
}

void HintManager::ShowHintAfterMiniGame() {
    if (!_miniGameHintState) return;
    if (eng::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(true);
}

void HintManager::Update() {
    eng::LineRenderer* line = lineRenderer.Get();
    eng::Transform* target = _currentTarget.Get();
    if (!_isHintActive || !line || !target) return;
    RecalculatePath(*line, *target);
}

void HintManager::RecalculatePath(eng::LineRenderer& line, const eng::Transform& target) {
    eng::NavMeshHit from, to;
    if (!eng::NavMesh::SamplePosition(transform().position(), from, navigationSampleDistance,
                                      eng::NavMesh::AllAreas) ||
        !eng::NavMesh::SamplePosition(target.position(), to, navigationSampleDistance,
                                      eng::NavMesh::AllAreas) ||
        !eng::NavMesh::CalculatePath(from.position, to.position, eng::NavMesh::AllAreas, _path)) {
        ClearLine(line);
        return;
    }
    // The corner buffer is fixed at 256, so a longer path is cut there and the line ends at the
    // last corner that fits.
    const size_t count = std::min(_path.corners.size(), _cornersBuffer.size());
    // A line needs two ends; fewer corners would leave a stray point.
    if (count < 2) {
        ClearLine(line);
        return;
    }
    std::copy_n(_path.corners.begin(), count, _cornersBuffer.begin());
    SubdividePath(std::span<const eng::Vector3>(_cornersBuffer.data(), count), smoothingSegments,
                  _smoothPathBuffer);
    // The count goes first because the positions are then written by index into that many slots.
    line.SetPositionCount(static_cast<int>(_smoothPathBuffer.size()));
    for (size_t k = 0; k < _smoothPathBuffer.size(); ++k)
        line.SetPosition(static_cast<int>(k), _smoothPathBuffer[k] + eng::Vector3{0.f, pathHeight, 0.f});
    materialOffsetter.UpdateOffset();
}

void HintManager::ClearLine(eng::LineRenderer& line) {
    _smoothPathBuffer.clear();
    line.SetPositionCount(0);
}

void HintManager::Reflect(eng::FieldTable<HintManager>& f) {
    f.Add("lineRenderer", &HintManager::lineRenderer)
        .Add("pathHeight", &HintManager::pathHeight, 0.1f)
        .Add("materialOffsetter", &HintManager::materialOffsetter)
        .Add("smoothingSegments", &HintManager::smoothingSegments, 10)
        .Add("navigationSampleDistance", &HintManager::navigationSampleDistance, 2.f);
}

}  // namespace game
