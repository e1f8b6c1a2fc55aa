/*
 * Builds sprites over textures and loads them by name through a shared cache. Load looks in the
 * cache, then asks Texture2D for the image, then falls back to a generated placeholder, and caches
 * whichever it got. Both paths build the sprite with Create's default pivot, scale and border.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpritePlaceholder.h"

namespace eng {

namespace RenderAssets::detail {
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& SpriteCache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}
}  // namespace RenderAssets::detail

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    // Both sides must be zero or less for the whole texture to be used; a rect with just one empty
    // side is kept as given.
    if (texture && rect.width <= 0.f && rect.height <= 0.f)
        rect = {0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Has to come before the move below, which leaves texture null.
    if (texture) s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // A zero or negative scale is replaced by the default of 100.
    s->pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& name) {
    auto& cache = RenderAssets::detail::SpriteCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (auto tex = Texture2D::Load(name)) {
        sprite = Create(tex);
    } else {
        Log::Warning("Sprite: no image {}.png in {}; using a placeholder", name,
                     RenderAssets::SpritesFolder().string());
        sprite = Create(MakePlaceholderTexture(name));
        sprite->isPlaceholder = true;
    }
    sprite->name = name;
    // Placeholders are cached too, so the warning comes once per name, and an image added later is
    // not picked up while the entry remains.
    cache[name] = sprite;
    return sprite;
}

}  // namespace eng
