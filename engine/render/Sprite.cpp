#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteCache.h"

namespace eng {

namespace RenderAssets::detail {
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& SpriteCache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}
}  // namespace RenderAssets::detail

namespace {

// A stable colour per name, so a missing image is recognisable on screen run after run.
Color PlaceholderColor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    float hue = static_cast<float>(h % 360u) / 60.f;
    float x = 1.f - std::fabs(std::fmod(hue, 2.f) - 1.f);
    Color rgb[] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    Color c = rgb[static_cast<int>(hue) % 6];
    return {0.35f + 0.6f * c.r, 0.35f + 0.6f * c.g, 0.35f + 0.6f * c.b, 1.f};
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    if (texture && rect.width <= 0.f && rect.height <= 0.f)
        rect = {0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    if (texture) s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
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
        auto placeholder = std::make_shared<Texture2D>(64, 64);
        placeholder->name = name;
        placeholder->SetPixels(std::vector<Color>(64 * 64, PlaceholderColor(name)));
        placeholder->Apply();
        sprite = Create(placeholder);
        sprite->isPlaceholder = true;
    }
    sprite->name = name;
    cache[name] = sprite;
    return sprite;
}

}  // namespace eng
