#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class ParticleSystem;
class RectTransform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The banner that drops in after an emergency succeeded, ticks, and leaves again; its callback
/// runs when it has gone (about 3.9 s of game time).
class UI_CompletionBanner : public eng::Behaviour {
public:
    eng::Ref<eng::RectTransform> taskBanner;
    eng::Ref<eng::SceneObject> taskTick;
    eng::Ref<eng::ParticleSystem> taskBannerConfetti;
    std::function<void()> OnCompletionCallback;

    void Init(std::function<void()> callback);

    static void Reflect(eng::FieldTable<UI_CompletionBanner>& f);

protected:
    void OnDisable() override;

private:
    void Finish();
    bool _finished = false;
};

}  // namespace game
