/*
 * Moves a camera to a viewpoint and home again with one custom tween that blends position and
 * rotation by the same fraction. Remember has to come first, because To and Back act on the camera
 * stored there; when that camera is gone they call onTurned at once, so a caller's chain goes on.
 * Back also opens the way for the next Remember to store a fresh pose.
 */
#include "game/powerups/CameraGlide.h"

#include <memory>

#include "engine/time/tween/Tween.h"

namespace game {

namespace {

// One tween for the move and the turn, so both end together and the turn's end is the glide's end.
void Glide(eng::Transform& cam, eng::Vector3 to, eng::Quaternion toRotation, float seconds, float delay,
           std::function<void()> onTurned) {
    struct From {
        eng::Vector3 position{0.f};
        eng::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    };
    // Both callbacks share this start pose: the first fills it from the camera and the second
    // blends from it.
    auto from = std::make_shared<From>();
    eng::Ref<eng::Transform> target(&cam);
    eng::Tween::Custom(
        [from, target] {
            if (eng::Transform* t = target.Get()) *from = {t->position(), t->rotation()};
        },
        [from, target, to, toRotation](float k, float) {
            eng::Transform* t = target.Get();
            if (!t) return;
            t->SetPosition(glm::mix(from->position, to, k));
            t->SetRotation(eng::Slerp(from->rotation, toRotation, k));
        },
        seconds, &cam)
        .SetDelay(delay)
        .SetEase(eng::Ease::Linear)
        .OnComplete([target, to, toRotation, onTurned = std::move(onTurned)] {
            // Writing the targets themselves removes any rounding left by the blend.
            if (eng::Transform* t = target.Get()) {
                t->SetPosition(to);
                t->SetRotation(toRotation);
            }
            if (onTurned) onTurned();
        });
}

}  // namespace

void CameraGlide::Remember(eng::Transform& camera) {
    // Another camera replaces the stored one even without a Back in between.
    if (_remembered && _camera.Get() == &camera) return;
    _camera = &camera;
    _position = camera.position();
    _rotation = camera.rotation();
    _remembered = true;
}

void CameraGlide::To(const eng::Transform& viewpoint, float seconds, std::function<void()> onTurned,
                     float delay) {
    eng::Transform* cam = _camera.Get();
    if (!cam) {
        if (onTurned) onTurned();
        return;
    }
    Glide(*cam, viewpoint.position(), viewpoint.rotation(), seconds, delay, std::move(onTurned));
}

void CameraGlide::Back(float seconds, std::function<void()> onTurned) {
    eng::Transform* cam = _camera.Get();
    // Cleared as the glide home begins, so a caller must hold off Remember until onTurned runs, or
    // a half-way pose is stored.
    _remembered = false;
    if (!cam) {
        if (onTurned) onTurned();
        return;
    }
    eng::Tween::Kill(*cam);
    Glide(*cam, _position, _rotation, seconds, 0.f, std::move(onTurned));
}

}  // namespace game
