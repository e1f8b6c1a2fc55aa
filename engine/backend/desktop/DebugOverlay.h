#pragma once

#include <functional>
#include <string>

namespace eng {

/// The immediate-mode debug overlay of the desktop front end (F1). Game code adds panels whose draw
/// function makes Dear ImGui calls; each panel is its own window. Headless nothing is drawn.
class DebugOverlay {
public:
    /// Adds a panel; returns an id for RemovePanel.
    static int AddPanel(std::string title, std::function<void()> draw);
    static void RemovePanel(int id);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace eng
