#pragma once

namespace eng {

/// Registers the input module's enumerations (KeyCode, TouchPhase). Idempotent.
void RegisterInputTypes();

}  // namespace eng
