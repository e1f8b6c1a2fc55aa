#pragma once

#include <functional>
#include <string>

#include "engine/time/tween/Tween.h"

namespace eng {

/// Counts from `from` to `to`, passing each new whole number as text (through `format` when given).
/// `target`, when given, binds the tween's life to that object (usually the text component).
TweenHandle DOCounter(std::function<void(std::string)> setter, int from, int to, float duration,
                      std::function<std::string(int)> format = {}, const Object* target = nullptr);

/// Types `text` out over `duration`: the setter receives the first n characters (UTF-8 sequences kept whole).
TweenHandle DOText(std::function<void(std::string)> setter, std::string text, float duration,
                   const Object* target = nullptr);

}  // namespace eng
