#pragma once

namespace eng {
class RectTransform;
}

namespace game {

/// Sends the square banner's show event and, when a square banner is loaded, moves `body` against the
/// right edge, 50 units below the middle (pivot x `pivotX`), and shows the banner bottom left.
void ShowSquareBannerBeside(eng::RectTransform* body, float pivotX);
/// Only the move of `body` aside.
void PlaceBesideSquareBanner(eng::RectTransform* body, float pivotX);

}  // namespace game
