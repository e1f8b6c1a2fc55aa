#pragma once

namespace eng {

/// Registers Component, Behaviour and Transform, the roots every component type derives from.
void RegisterCoreTypes();

}  // namespace eng
