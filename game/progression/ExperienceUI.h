#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Button;
class Image;
class ParticleImage;
class ParticleSystem;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The HUD's experience bar: fill, progress and level texts, the star burst on a gain, the new-reward
/// badge and the one-time tutorial that points at it; tapping it opens the experience road.
class ExperienceUI : public eng::Behaviour {
public:
    /// Bar lengths per second of the fill animation.
    static constexpr float kFillSpeed = 0.1f;

    eng::Ref<eng::Image> fillBar;
    eng::Ref<eng::Text> progressText;
    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::Button> panelButton;
    eng::Ref<eng::ParticleImage> _particles;
    eng::Ref<eng::Transform> _starTransform;
    eng::Ref<eng::ParticleSystem> _glowParticle;
    eng::Ref<eng::SceneObject> xpBar;
    eng::Ref<eng::SceneObject> newReward;
    eng::Ref<eng::SceneObject> overlay;

    void UpdateProgress(int levelNum, int current, int total, bool levelUp);
    void PlayCollectionEffect();
    void ResetProgress();
    void StartXpTutorial();
    void OpenUI();

    static void Reflect(eng::FieldTable<ExperienceUI>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// A panel open, the day over, or the onboarding answered unfinished.
    static bool HeldBack();
    eng::TweenHandle _fillTween;
    eng::TweenHandle _starPulse;
};

}  // namespace game
