#pragma once

namespace app {

/// Registers every engine and game type the loaders can name. Idempotent.
void RegisterAllTypes();

}  // namespace app
