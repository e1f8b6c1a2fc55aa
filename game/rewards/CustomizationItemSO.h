#pragma once

#include "engine/core/DataAsset.h"
#include "game/framework/PayloadText.h"

namespace game {

/// A customisation item that offers, the spin wheel, the experience road and pet rewards hand out.
class CustomizationItemSO : public eng::DataAsset {};

}  // namespace game
