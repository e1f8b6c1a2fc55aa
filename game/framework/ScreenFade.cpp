/*
 * Builds alpha tweens on an image: each fade stops the one before it, shows the image, and hides
 * it on completion through a shared callback.
 */
#include "game/framework/ScreenFade.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

eng::TweenHandle AlphaTo(eng::Image& image, float to, float seconds) {
    eng::Image* img = &image;
    return eng::Tween::To<float>(
        image, [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, to, seconds);
}

std::function<void()> HideWhenDone(eng::Image& image) {
    // The callback runs later, so it holds a Ref and checks it in case the image is gone by then.
    eng::Ref<eng::Image> ref(image);
    return [ref] {
        if (eng::Image* img = ref.Get()) img->gameObject().SetActive(false);
    };
}

}  // namespace

void ScreenFade::OutAndIn(eng::Image& image, float seconds) {
    Stop(image);
    image.gameObject().SetActive(true);
    image.color.a = 0.f;
    // The hold comes on top of `seconds`: 1 second gives 0.5 out, 0.2 covered and 0.5 in, 1.2 in
    // all.
    const float half = seconds * 0.5f;
    eng::Tween::Sequence()
        .Append(AlphaTo(image, 1.f, half))
        .AppendInterval(kHoldSeconds)
        .Append(AlphaTo(image, 0.f, half))
        .OnComplete(HideWhenDone(image))
        .SetUpdate(true)
        .SetTarget(image);
}

void ScreenFade::In(eng::Image& image, float seconds) {
    // An older fade left running would write the same alpha.
    Stop(image);
    image.gameObject().SetActive(true);
    AlphaTo(image, 0.f, seconds).OnComplete(HideWhenDone(image)).SetUpdate(true);
}

void ScreenFade::Stop(eng::Image& image) {
    eng::Tween::Kill(image);
}

}  // namespace game
