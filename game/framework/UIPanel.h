#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class World;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// On the root of every panel template opened through UI.OpenPanel: reports the panel's close to the
/// panel system exactly once, when it is closed or destroyed. Hiding its canvas is not a close.
class UIPanel : public eng::Behaviour {
public:
    /// Pressed when the player goes back from this panel (Esc); without one, back closes the panel.
    eng::Ref<eng::Button> backButton;

    /// Reports at once, so a resume of game time right after it sees the panel gone, and destroys
    /// the panel at the end of the frame.
    void Close();
    /// Reports the close while the panel stays on screen, for a panel that leaves with its scene.
    void ReportClose() { Report(); }
    bool reported() const { return _reported; }
    /// Presses the back button, or closes the panel and lets game time run again.
    void Back();
    /// Closes through the object's UIPanel, or destroys the object when it carries none.
    static void CloseOrDestroy(eng::SceneObject& object);
    /// The most recently opened panel on screen that has not reported its close; null when none.
    static UIPanel* Top(const eng::World& world);

    static void Reflect(eng::FieldTable<UIPanel>& f);

protected:
    void OnDestroy() override { Report(); }

private:
    void Report();
    bool _reported = false;
};

}  // namespace game
