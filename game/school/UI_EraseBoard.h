#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Button;
class Image;
class ParticleSystem;
class RectTransform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The board-erasing panel: the title's intro, the how-to hint, a bar that moves once most of the board
/// is clean, the first press that allows wiping, the completion badge, and the fast-forward of a
/// following cutscene.
class UI_EraseBoard : public eng::Behaviour {
public:
    eng::Ref<eng::RectTransform> title;
    eng::Ref<eng::SceneObject> tutorial;
    eng::Ref<eng::SceneObject> fillParent;
    eng::Ref<eng::Image> fillBar;
    eng::Ref<eng::SceneObject> completionEffect;
    eng::Ref<eng::SceneObject> magicDust;
    eng::Ref<eng::ParticleSystem> starsExplosion;
    eng::Ref<eng::Transform> _starFill;
    eng::Ref<eng::ParticleSystem> _starFillParticles;
    /// Hidden until a cutscene follows the erasing.
    eng::Ref<eng::Button> fastBtn;
    /// Shown while the game runs at double speed.
    eng::Ref<eng::SceneObject> fastForwarded;
    float startingFillAmount = 0.8f;
    /// The intro is over; the next press may allow wiping.
    bool allowInput = false;

    /// The bar's fill for a clean share: empty up to 78 %, full at 100 %.
    static float FillFor(float share);

    void Init();
    void FillBar(float fillAmount);
    void ShowCompletionEffect();
    void ShowSpeedUp();
    void OnClickFastForward();
    /// Reports the close and removes the panel.
    void Close();
    void StopTutorial();
    void StartMiniGame() {}

    static void Reflect(eng::FieldTable<UI_EraseBoard>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetSpeedUp(bool on);
    void OnStarGrown();
    void OnBadgeGrown();

    eng::TweenHandle fillTweener;
    bool _spedUp = false;
};

}  // namespace game
