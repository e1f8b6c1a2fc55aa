/*
 * Builds tweens out of a getter, a setter, an end value and a duration. The camera tween captures
 * a raw pointer and depends on being bound to that camera, while both material tweens share one
 * template that holds the material weakly and locks it again whenever the getter or setter runs.
 */
#include "engine/render/RenderTweens.h"

namespace eng {

TweenHandle DOFieldOfView(Camera& camera, float to, float duration) {
    Camera* c = &camera;
    return Tween::To<float>(
        camera, [c] { return c->fieldOfView; }, [c](float v) { c->fieldOfView = v; }, to, duration);
}

namespace {
template <class T, class Get, class Set>
TweenHandle MaterialTween(const std::shared_ptr<Material>& material, T to, float duration,
                          const Object* target, Get get, Set set) {
    // A shared_ptr in the lambdas would keep the material alive as long as the tween. Once it is
    // freed, the getter gives T{} and the setter does nothing.
    std::weak_ptr<Material> weak = material;
    auto getter = [weak, get]() -> T {
        auto m = weak.lock();
        return m ? get(*m) : T{};
    };
    auto setter = [weak, set](T v) {
        if (auto m = weak.lock()) set(*m, v);
    };
    return target ? Tween::To<T>(*target, getter, setter, to, duration)
                  : Tween::To<T>(getter, setter, to, duration);
}
}  // namespace

TweenHandle DOColor(const std::shared_ptr<Material>& material, Color to, float duration,
                    const Object* target) {
    return MaterialTween<Color>(
        material, to, duration, target, [](const Material& m) { return m.color; },
        [](Material& m, Color c) { m.color = c; });
}

// DOColor writes alpha as well, so the two on one material at the same time both set it.
TweenHandle DOFade(const std::shared_ptr<Material>& material, float to, float duration,
                   const Object* target) {
    return MaterialTween<float>(
        material, to, duration, target, [](const Material& m) { return m.color.a; },
        [](Material& m, float a) { m.color.a = a; });
}

}  // namespace eng
