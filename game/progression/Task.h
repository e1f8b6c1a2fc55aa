#pragma once

#include "engine/core/DataAsset.h"
#include "game/framework/PayloadText.h"

namespace game {

/// A task of a day: its steps, characters and completion effects.
class Task : public eng::DataAsset {};

}  // namespace game
