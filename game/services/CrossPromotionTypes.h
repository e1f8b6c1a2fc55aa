#pragma once

namespace game {

/// Registers the house-ad panel components and enumerations with the loaders.
void RegisterCrossPromotionTypes();

}  // namespace game
