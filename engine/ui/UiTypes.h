#pragma once

namespace eng {

/// Registers every UI component and enumeration for scenes and the debug overlay. Idempotent.
void RegisterUiTypes();

}  // namespace eng
