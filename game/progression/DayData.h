#pragma once

#include "engine/core/DataAsset.h"
#include "game/framework/PayloadText.h"

namespace game {

/// A day: its ordered tasks and how many may run at once.
class DayData : public eng::DataAsset {};

}  // namespace game
