#pragma once

namespace eng {

/// Registers every audio component and asset for loading (once; later calls do nothing).
void RegisterAudioTypes();

}  // namespace eng
