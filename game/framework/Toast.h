#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"

namespace eng {
class CanvasGroup;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The one overlay for short messages, created from the "Toast" template on first use and kept
/// across scenes.
class Toast : public eng::Behaviour {
public:
    static constexpr const char* TemplateName = "Toast";

    /// The live overlay, created from the template when there is none; null only when the template
    /// cannot be made.
    static Toast* current();

    eng::Ref<eng::Text> toast_Text;
    eng::Ref<eng::CanvasGroup> _canvasGroupToast;
    eng::Ref<eng::CanvasGroup> _canvasGroupLayer;
    eng::Ref<eng::SceneObject> activityIndicator;
    eng::Ref<eng::SceneObject> layerUnlockMessage;
    eng::Ref<eng::Text> layer_Text;
    /// The pending automatic hide.
    eng::RoutineHandle hideRoutine;

    /// Shows the message and hides it `hideDelay` seconds of real time after the last message.
    void Show(const std::string& message, float hideDelay, bool isAnimated);
    void Hide();
    /// The unlock-message layer; it stays until something else hides it.
    void Show(const std::string& message, bool isAnimated);
    void ShowActivityIndicator();
    void HideActivityIndicator();
    bool isActivityIndicatorEnabled() const;

    static void Reflect(eng::FieldTable<Toast>& f);

protected:
    void Awake() override;

private:
    eng::Routine HideAfter(float seconds);
    static inline eng::Ref<Toast> s_instance;
};

}  // namespace game
