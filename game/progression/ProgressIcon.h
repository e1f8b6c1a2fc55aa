#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One icon of the day-progress widget.
class ProgressIcon : public eng::Behaviour {
public:
    eng::Ref<eng::Image> activeIcon;
    eng::Ref<eng::Text> txt;

    void SetIcon(const std::string& text);
    /// Shows or hides the active picture.
    void SetState(bool active);
    /// Grows the icon to 1.5 over `time` seconds.
    void SetCurrent(float time);
    /// Returns the icon to its normal size over `time` seconds.
    void ResetScale(float time);

    static void Reflect(eng::FieldTable<ProgressIcon>& f);
};

}  // namespace game
