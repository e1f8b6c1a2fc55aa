#pragma once

namespace eng {

/// Registers the physics components and enumerations for loading; safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace eng
