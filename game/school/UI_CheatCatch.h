#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/school/TouchLookAround.h"

namespace eng {
class Image;
class RectTransform;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The exam-supervision panel: the finger look of the player, the gaze ring the duty fills, a sliding tag
/// and a bar for every catch, and a bell at the last one.
class UI_CheatCatch : public eng::Behaviour {
public:
    /// The gaze ring; filled and reset by the duty.
    eng::Ref<eng::Image> fillImage;
    eng::Ref<eng::RectTransform> caughtTag;
    eng::Ref<eng::Text> caughtTxt;
    eng::Ref<eng::Image> fillBar;
    eng::Ref<eng::RectTransform> bell;
    eng::Ref<eng::SceneObject> pointer;
    eng::Ref<eng::SceneObject> guideline;
    eng::Ref<eng::SceneObject> tutorial;
    float targetCatches = 3.f;
    float caughtCount = 0.f;

    TouchLookAround& look() { return _look; }
    bool bellRang() const { return _bellRang; }

    /// One catch: the bar moves, a tag slides in, and the bell rings once the bar is full.
    void ShowTag();
    /// Removes the panel; its close is reported as it goes.
    void ClosePanel();

    static void Reflect(eng::FieldTable<UI_CheatCatch>& f);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    TouchLookAround _look;
    bool _bellRang = false;
};

}  // namespace game
