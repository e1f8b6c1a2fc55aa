#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The test-checking panel: one statement after another, each marked true or false; after the last
/// one it calls `onComplete`, shows the waypoints again and closes.
class UI_TestCheck : public eng::Behaviour {
public:
    std::vector<std::string> questions;
    eng::Ref<eng::Text> questionText;
    eng::Ref<eng::Text> counterText;
    eng::Ref<eng::Button> trueButton;
    eng::Ref<eng::Button> falseButton;
    std::function<void()> onComplete;

    void Answer(bool value);
    int current() const { return _current; }

    static void Reflect(eng::FieldTable<UI_TestCheck>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowQuestion();
    void AnswerTrue() { Answer(true); }
    void AnswerFalse() { Answer(false); }

    int _current = 0;
    bool _done = false;
};

}  // namespace game
