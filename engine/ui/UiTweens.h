#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Text;

// Tween shortcuts for the UI. Each is bound to its component: it dies with it and answers Kill(component).

TweenHandle DOFillAmount(Image& image, float to, float duration);
TweenHandle DOColor(Graphic& graphic, Color to, float duration);
/// Only the alpha of the graphic's colour.
TweenHandle DOFade(Graphic& graphic, float to, float duration);
TweenHandle DOFade(CanvasGroup& group, float to, float duration);
TweenHandle DOAnchorPos(RectTransform& rt, Vector2 to, float duration);
/// Only the x of the anchored position; the y is left to whatever else moves it.
TweenHandle DOAnchorPosX(RectTransform& rt, float to, float duration);
/// Only the y of the anchored position; the x is left to whatever else moves it.
TweenHandle DOAnchorPosY(RectTransform& rt, float to, float duration);
TweenHandle DOSizeDelta(RectTransform& rt, Vector2 to, float duration);
/// Counts the text up (or down) from `from` to `to`, formatted by `format` when given.
TweenHandle DOCounter(Text& text, int from, int to, float duration,
                      std::function<std::string(int)> format = {});
/// Types `content` into the text over `duration`.
TweenHandle DOText(Text& text, std::string content, float duration);
TweenHandle DOValue(Slider& slider, float to, float duration);

}  // namespace eng
