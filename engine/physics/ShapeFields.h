#pragma once

#include <cstddef>
#include <span>

namespace eng {

class Collider;

/// The public fields a collider's shape is made of, as the bytes they lie in within the collider, or empty
/// for a kind whose shape comes from elsewhere. The bytes are the collider's own: valid while it lives.
std::span<const std::byte> ShapeFieldsOf(const Collider& c);

}  // namespace eng
