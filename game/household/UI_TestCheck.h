#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The test-checking panel: the child's statements one at a time, each marked true or false until the
/// mark is right; after the last right mark it calls `onComplete` and closes. Game time stands still
/// while it is open, so every wait and animation here runs on real time.
class UI_TestCheck : public eng::Behaviour {
public:
    /// Real seconds from a right mark to the next statement.
    static constexpr float kNextAfter = 1.5f;

    struct QuestionData {
        /// The panel's object that shows the statement; hidden until its turn.
        eng::Ref<eng::SceneObject> obj;
        /// True when the statement is true.
        bool answer = false;

        static void Reflect(eng::FieldTable<QuestionData>& f);
    };

    std::vector<QuestionData> questions;
    eng::Ref<eng::Button> trueBtn;
    eng::Ref<eng::Button> falseBtn;
    eng::Ref<eng::SceneObject> tickIcon;
    eng::Ref<eng::SceneObject> crossIcon;
    int currentQuestion = 0;
    std::function<void()> onComplete;

    /// A mark on the shown statement: `value` true for the True button.
    void MarkQuestion(bool value);

    static void Reflect(eng::FieldTable<UI_TestCheck>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void LoadNextQuestion();
    void FinishGame();
    void SetButtons(bool interactable);
    void MarkTrue() { MarkQuestion(true); }
    void MarkFalse() { MarkQuestion(false); }

    // Between a right mark and the next statement: the buttons are off, and so is a mark from code.
    bool _waiting = false;
    bool _finished = false;
};

}  // namespace game
