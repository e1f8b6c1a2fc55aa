#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

template <class C>
class FieldTable;

/// Fills the filled Image on its object toward full while something loads whose progress is unknown:
/// fast at first, ever slower, never quite full, in real time so a paused game still shows it moving.
class LoadingIndicator : public Behaviour {
public:
    /// Seconds in which the bar covers about two thirds of what is left.
    float timeConstant = 4.f;
    /// The fill at the first frame, so the bar reads as started at once.
    float startFill = 0.05f;
    /// The fill it approaches and never passes.
    float maxFill = 0.95f;

    /// The fill shown now.
    float fill() const { return _fill; }

    static void Reflect(FieldTable<LoadingIndicator>& f);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    float _elapsed = 0.f;
    float _fill = 0.f;
};

}  // namespace eng
