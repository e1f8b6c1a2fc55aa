/*
 * Steps the saved day index up or down by one from two buttons and shows it one higher, so a
 * stored 0 reads as 1. Both buttons take one path: each reads the stored day afresh, and Store
 * clamps, saves and redraws it.
 */
#include "game/screens/UI_LevelSelect.h"

#include <algorithm>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/UserPrefs.h"

namespace game {

namespace {
void Show(const eng::Ref<eng::Text>& text, int day) {
    if (eng::Text* t = text.Get()) t->SetText(std::to_string(day + 1));
}
}  // namespace

void UI_LevelSelect::OnEnable() {
    // A missing onboarding flag reads as 0, so the widget also hides until that pref is nonzero;
    // the early return leaves the buttons without listeners.
    if (!enableTesting || UserPrefs::GetValue("OnBoardingDone", 0) == 0) {
        gameObject().SetActive(false);
        return;
    }
    if (eng::Button* b = addBtn.Get()) b->onClick.AddListener(this, &UI_LevelSelect::Plus);
    if (eng::Button* b = subBtn.Get()) b->onClick.AddListener(this, &UI_LevelSelect::Minus);
    Show(lvlTxt, UserPrefs::GetValue(CurrentDayKey, 0));
}

void UI_LevelSelect::OnDisable() {
    if (eng::Button* b = addBtn.Get()) b->onClick.RemoveListener(this, &UI_LevelSelect::Plus);
    if (eng::Button* b = subBtn.Get()) b->onClick.RemoveListener(this, &UI_LevelSelect::Minus);
}

void UI_LevelSelect::Plus() {
    Store(UserPrefs::GetValue(CurrentDayKey, 0) + 1);
}

void UI_LevelSelect::Minus() {
    Store(UserPrefs::GetValue(CurrentDayKey, 0) - 1);
}

void UI_LevelSelect::Store(int day) {
    // With 0 stored, Minus passes -1, which is saved as 0 and shown as 1.
    day = std::max(day, 0);
    UserPrefs::SetValue(CurrentDayKey, day);
    Show(lvlTxt, day);
}

void UI_LevelSelect::Reflect(eng::FieldTable<UI_LevelSelect>& f) {
    f.Add("addBtn", &UI_LevelSelect::addBtn)
        .Add("subBtn", &UI_LevelSelect::subBtn)
        .Add("lvlTxt", &UI_LevelSelect::lvlTxt)
        .Add("enableTesting", &UI_LevelSelect::enableTesting, false);
}

}  // namespace game
