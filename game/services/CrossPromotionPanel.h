#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"

namespace eng {
class Button;
class Image;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class CPAdTimer;
class CrossPromotionAdGeneric;

/// The full-screen house ad: it stops game time, counts down 5 s of real time before the download
/// button shows and 3 s more before it can be closed.
class CrossPromotionPanel : public eng::Behaviour {
public:
    static constexpr const char* TAG = "CrossPromotionPanel";
    static constexpr float kCountdownSeconds = 5.f;
    static constexpr float kOfferSeconds = 3.f;

    bool isLandscape = false;
    eng::Ref<eng::Image> iconImg;
    eng::Ref<eng::Image> promoImg;
    eng::Ref<eng::Text> gameTitleLbl;
    eng::Ref<eng::Text> descriptionLbl;
    eng::Ref<eng::SceneObject> bottomPanel;
    eng::Ref<CPAdTimer> adTimer;
    eng::Ref<eng::SceneObject> crossBtn;
    eng::Ref<eng::Button> downloadBtn;
    eng::Ref<eng::Button> closeBtn;

    bool canCloseAd = false;

    /// Fills the texts and images; false when there is no ad or one of its images is missing.
    bool SetCrossPromotionAd(CrossPromotionAdGeneric* ad);
    void DisplayAd(std::function<void()> closedCallback, std::function<void()> clickedCallback);
    void OnClickDownloadNow_Btn();
    void OnClickClose_Btn();

    static void Reflect(eng::FieldTable<CrossPromotionPanel>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::Routine DisplaySequence();
    void StopTimerRoutine();
    void SetTimePaused(bool paused);

    CrossPromotionAdGeneric* cpAd = nullptr;
    std::function<void()> adClosedCallback, adClickedCallback;
    eng::RoutineHandle _sequence;
    bool _timePaused = false;
    bool _closed = false;
};

}  // namespace game
