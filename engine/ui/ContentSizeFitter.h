#pragma once

#include "engine/ui/LayoutController.h"

namespace eng {

/// Numbers as stored in scenes.
enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

/// Sizes its own rect to what its content asks for (a layout group's children, a text's length).
class ContentSizeFitter : public LayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void Reflect(FieldTable<ContentSizeFitter>& f);

protected:
    void SetLayout() override;
    int orderOnObject() const override { return 0; }
};

}  // namespace eng
