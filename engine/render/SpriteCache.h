#pragma once

#include <map>
#include <memory>
#include <string>

namespace eng {
class Texture2D;
class Sprite;
}  // namespace eng

namespace eng::RenderAssets::detail {

// Loads by name are shared, as every image names one file.
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& TextureCache();
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& SpriteCache();

}  // namespace eng::RenderAssets::detail
