/*
 * Keeps the folder that sprites load from, and empties the texture and sprite caches when it is
 * set.
 */
#include "engine/render/RenderAssets.h"

#include "engine/render/SpriteCache.h"

#ifndef HOMEDAY_ASSETS_DIR
#define HOMEDAY_ASSETS_DIR "assets"
#endif

namespace eng::RenderAssets {

namespace {
std::filesystem::path& Folder() {
    // Built on first use, so it is ready even when called during static initialisation.
    static std::filesystem::path folder = std::filesystem::path(HOMEDAY_ASSETS_DIR) / "sprites";
    return folder;
}
}  // namespace

const std::filesystem::path& SpritesFolder() {
    return Folder();
}

void SetSpritesFolder(const std::filesystem::path& folder) {
    Folder() = folder;
    ClearCaches();
}

void ClearCaches() {
    detail::TextureCache().clear();
    detail::SpriteCache().clear();
}

}  // namespace eng::RenderAssets
