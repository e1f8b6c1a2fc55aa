#pragma once

#include "engine/core/Behaviour.h"

namespace game {

/// On the root of every panel template opened through UI.OpenPanel: reports the panel's close to the
/// panel system exactly once, the first time it becomes inactive. Reporting from deactivation means a
/// panel destroyed with its scene still reports, so the process-wide open count cannot stay up.
class UIPanel : public eng::Behaviour {
public:
    /// Reports at once, so a resume of game time right after it sees the panel gone, and destroys
    /// the panel at the end of the frame.
    void Close();
    bool reported() const { return _reported; }
    /// Closes through the object's UIPanel, or destroys the object when it carries none.
    static void CloseOrDestroy(eng::SceneObject& object);

protected:
    void OnDisable() override { Report(); }
    void OnDestroy() override { Report(); }

private:
    void Report();
    bool _reported = false;
};

}  // namespace game
