#pragma once

namespace eng {

/// Registers the navigation components and enumerations for loading. Idempotent.
void RegisterNavTypes();

}  // namespace eng
