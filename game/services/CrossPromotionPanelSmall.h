#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Button;
class Image;
class RectTransform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class CrossPromotionAdGeneric;

/// A house-ad tile that fills a parent rectangle of a menu or the HUD with the promoted game's icon.
class CrossPromotionPanelSmall : public eng::Behaviour {
public:
    static constexpr const char* TAG = "CrossPromotionPanelSmall";
    static constexpr float kHideSeconds = 2.f;

    eng::Ref<eng::SceneObject> parentContainer;
    eng::Ref<eng::Image> iconImg;
    eng::Ref<eng::Button> downloadBtn;

    /// Places the tile in `parent` and shows the ad's icon; false without parent, ad or icon.
    bool SetCrossPromotionAd(CrossPromotionAdGeneric* ad, eng::RectTransform* parent);
    void DisplayAd(std::function<void()> clickedCallback);
    /// Hides the tile and destroys it at the end of the frame, or 2 s later.
    void HideAd(bool destroyImmediately);
    void OnClickDownloadNow_Btn();

    static void Reflect(eng::FieldTable<CrossPromotionPanelSmall>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CrossPromotionAdGeneric* cpAd = nullptr;
    std::function<void()> adClickedCallback;
};

}  // namespace game
