/*
 * Shows a failed day's stars and coins and loads the main menu or the gameplay scene on request,
 * using the scene numbers of UI_LevelComplete so both panels lead to the same places.
 */
#include "game/screens/UI_LevelFail.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/UI_LevelComplete.h"

namespace game {

void UI_LevelFail::Awake() {
    if (eng::Button* b = homeBtn.Get()) b->onClick.AddListener(this, &UI_LevelFail::OnHomeButtonClick);
    if (eng::Button* b = retryBtn.Get()) b->onClick.AddListener(this, &UI_LevelFail::OnRetryButtonClick);
    // The result shown at start is fixed: three stars and 25 coins.
    Init(3, 25);
}

void UI_LevelFail::OnDestroy() {
    if (eng::Button* b = homeBtn.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = retryBtn.Get()) b->onClick.RemoveListeners(this);
}

void UI_LevelFail::Init(int starsEarned, int gems) {
    // The remainder in C++ keeps the sign, so adding 4 and taking it again brings any input into 0
    // to 3: 5 shows 1 star, 4 shows none and -1 shows 3.
    const int shown = ((starsEarned % 4) + 4) % 4;
    for (size_t i = 0; i < stars.size(); ++i)
        if (eng::SceneObject* star = stars[i].Get()) star->SetActive(static_cast<int>(i) < shown);
    if (eng::Text* t = gemsCount.Get()) t->SetText(std::to_string(gems));
}

void UI_LevelFail::OnHomeButtonClick() {
    eng::SceneManager::LoadSceneAsync(UI_LevelComplete::MainMenuScene);
}

void UI_LevelFail::OnRetryButtonClick() {
    eng::SceneManager::LoadSceneAsync(UI_LevelComplete::GameplayScene);
}

void UI_LevelFail::Reflect(eng::FieldTable<UI_LevelFail>& f) {
    f.Add("gemsCount", &UI_LevelFail::gemsCount)
        .Add("homeBtn", &UI_LevelFail::homeBtn)
        .Add("retryBtn", &UI_LevelFail::retryBtn)
        .Add("stars", &UI_LevelFail::stars);
}

}  // namespace game
