#pragma once

namespace eng {

/// Registers the animation components, the controller asset and their enumerations. Idempotent.
void RegisterAnimTypes();

}  // namespace eng
