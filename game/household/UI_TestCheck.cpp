#include "game/household/UI_TestCheck.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"

namespace game {

void UI_TestCheck::OnEnable() {
    if (eng::Button* b = trueButton.Get()) b->onClick.AddListener(this, &UI_TestCheck::AnswerTrue);
    if (eng::Button* b = falseButton.Get()) b->onClick.AddListener(this, &UI_TestCheck::AnswerFalse);
}

void UI_TestCheck::OnDisable() {
    if (eng::Button* b = trueButton.Get()) b->onClick.RemoveListener(this, &UI_TestCheck::AnswerTrue);
    if (eng::Button* b = falseButton.Get()) b->onClick.RemoveListener(this, &UI_TestCheck::AnswerFalse);
}

void UI_TestCheck::Start() {
    ShowQuestion();
}

void UI_TestCheck::ShowQuestion() {
    const int count = static_cast<int>(questions.size());
    if (eng::Text* text = questionText.Get(); text && _current < count)
        text->SetText(questions[static_cast<size_t>(_current)]);
    if (eng::Text* text = counterText.Get()) text->SetText(eng::Format("{}/{}", _current + 1, count));
}

// Any answer moves on: the panel is a check the daughter is given, not a score.
void UI_TestCheck::Answer(bool /*value*/) {
    if (_done) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    ++_current;
    if (_current < static_cast<int>(questions.size())) {
        ShowQuestion();
        return;
    }
    _done = true;
    if (onComplete) onComplete();
    eng::WaypointIndicator::ShowAll();
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_TestCheck::Reflect(eng::FieldTable<UI_TestCheck>& f) {
    f.Add("questions", &UI_TestCheck::questions)
        .Add("questionText", &UI_TestCheck::questionText)
        .Add("counterText", &UI_TestCheck::counterText)
        .Add("trueButton", &UI_TestCheck::trueButton)
        .Add("falseButton", &UI_TestCheck::falseButton);
}

}  // namespace game
