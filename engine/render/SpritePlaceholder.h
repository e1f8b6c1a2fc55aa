#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace eng {

/// Shapes a stand-in for a missing sprite can take, chosen from the sprite's name.
enum class PlaceholderShape : int { Tile = 0, Coin = 1, Tick = 2 };

/// A name with "coin" in it is a coin, "tick" or "check" a tick, anything else a framed tile.
PlaceholderShape PlaceholderShapeFor(const std::string& name);

/// The 64 x 64 stand-in drawn for a missing sprite: its shape on a clear background. The coin and the
/// tick are light so that the image's colour tints them; a tile keeps a stable colour per name.
std::shared_ptr<Texture2D> MakePlaceholderTexture(const std::string& name);

}  // namespace eng
