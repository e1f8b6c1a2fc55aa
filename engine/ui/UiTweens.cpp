/*
 * Starts tweens on UI components by pairing a getter and a setter for one property with an end
 * value and a duration. The lambdas capture a raw pointer to the component, so they must not run
 * once it is destroyed; the component is also handed to the tween call itself. Properties with a
 * setter are written through it, while color and alpha are assigned directly.
 */
#include "engine/ui/UiTweens.h"

#include "engine/time/tween/TextTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {

TweenHandle DOFillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    return Tween::To<float>(
        image, [i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, to, duration);
}

// Writes all four channels, so running it together with DOFade on the same graphic makes both
// write alpha.
TweenHandle DOColor(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Tween::To<Color>(
        graphic, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

// Touches alpha alone and leaves red, green and blue as they are at each step.
TweenHandle DOFade(Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return Tween::To<float>(
        graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration);
}

TweenHandle DOFade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return Tween::To<float>(
        group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
}

TweenHandle DOAnchorPos(RectTransform& rt, Vector2 to, float duration) {
    RectTransform* r = &rt;
    return Tween::To<Vector2>(
        rt, [r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); }, to,
        duration);
}

TweenHandle DOAnchorPosX(RectTransform& rt, float to, float duration) {
    RectTransform* r = &rt;
    return Tween::To<float>(
        rt, [r] { return r->anchoredPosition().x; },
        [r](float x) {
            // Reads y again at each step instead of keeping its starting value, so DOAnchorPosX
            // and DOAnchorPosY can run together on one rect without undoing each other.
            r->SetAnchoredPosition({x, r->anchoredPosition().y});
        },
        to, duration);
}

TweenHandle DOAnchorPosY(RectTransform& rt, float to, float duration) {
    RectTransform* r = &rt;
    return Tween::To<float>(
        rt, [r] { return r->anchoredPosition().y; },
        [r](float y) {
            // The counterpart for y: the current x is kept.
            r->SetAnchoredPosition({r->anchoredPosition().x, y});
        },
        to, duration);
}

TweenHandle DOSizeDelta(RectTransform& rt, Vector2 to, float duration) {
    RectTransform* r = &rt;
    return Tween::To<Vector2>(
        rt, [r] { return r->sizeDelta(); }, [r](Vector2 s) { r->SetSizeDelta(s); }, to, duration);
}

// The start is a parameter because the label holds only a formatted string. SetText returns early
// for an equal string, so steps that show the same number do not mark the label dirty.
TweenHandle DOCounter(Text& text, int from, int to, float duration, std::function<std::string(int)> format) {
    Text* t = &text;
    return DOCounter([t](std::string s) { t->SetText(s); }, from, to, duration, std::move(format), &text);
}

TweenHandle DOText(Text& text, std::string content, float duration) {
    Text* t = &text;
    return DOText([t](std::string s) { t->SetText(s); }, std::move(content), duration, &text);
}

// Uses the notifying setter, so listeners hear of changes along the way and not just at the end.
// The value is also clamped: on a slider from 0 to 1, a target of 1.5 stops at 1.
TweenHandle DOValue(Slider& slider, float to, float duration) {
    Slider* s = &slider;
    return Tween::To<float>(
        slider, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, duration);
}

}  // namespace eng
