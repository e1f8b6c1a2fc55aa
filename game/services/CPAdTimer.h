#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The house ad's countdown: a whole-second label and a bar that empties, on real time.
class CPAdTimer : public eng::Behaviour {
public:
    eng::Ref<eng::Image> timerBar;
    eng::Ref<eng::Text> timerLbl;
    float totalTime = 0.f;
    float timeRemaining = 0.f;
    bool timerIsRunning = false;

    void Init(float seconds);
    static void Reflect(eng::FieldTable<CPAdTimer>& f);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
};

}  // namespace game
