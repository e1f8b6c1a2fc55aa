#include "app/setup/AppSetup.h"

#include "engine/core/CoreTypes.h"

namespace app {

void RegisterAllTypes() { eng::RegisterCoreTypes(); }

}  // namespace app
