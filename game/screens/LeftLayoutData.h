#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// Where a top-left HUD control sits beside a full-width banner and beside a narrower one.
struct LeftLayoutData {
    /// A label for the editor only.
    std::string name;
    eng::Ref<eng::RectTransform> rect;
    eng::Vector2 defaultPosition{0.f};
    eng::Vector2 defaultScale{1.f};
    eng::Vector2 halfBannerPosition{0.f};
    eng::Vector2 halfBannerScale{1.f};

    void SetPos(bool isFullBanner) const;

    static void Reflect(eng::FieldTable<LeftLayoutData>& f);
};

}  // namespace game
