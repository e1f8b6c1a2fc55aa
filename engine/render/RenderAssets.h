#pragma once

#include <filesystem>

namespace eng::RenderAssets {

/// Where sprites and textures load from by name: <assets>/sprites unless moved (tools, tests).
const std::filesystem::path& SpritesFolder();
void SetSpritesFolder(const std::filesystem::path& folder);
/// Forgets every texture and sprite loaded by name, so the next load reads the folder again.
void ClearCaches();

}  // namespace eng::RenderAssets
