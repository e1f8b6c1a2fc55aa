#pragma once

namespace eng {

/// Registers the types of every engine module, so scenes and assets can name them. Idempotent.
void RegisterEngineTypes();

}  // namespace eng
