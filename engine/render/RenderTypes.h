#pragma once

namespace eng {

/// Registers every render component, asset and enumeration for loading (once; later calls do nothing).
void RegisterRenderTypes();

}  // namespace eng
