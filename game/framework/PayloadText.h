#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "engine/core/DataAsset.h"

namespace game {

/// Shared data assets on the hub print as their asset name, so event logs stay readable and stable.
template <class T>
requires std::derived_from<T, eng::DataAsset> std::string ToString(const std::shared_ptr<T>& asset) {
    return asset ? asset->ToString() : "null";
}

}  // namespace game
