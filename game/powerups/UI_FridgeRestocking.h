#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Button;
class Image;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The fridge-restocking panel: the fill bar over every slot of the fridge, the close-shelf and stop
/// buttons, the hold hint, and the star results whose exit or replay pays 5 coins.
class UI_FridgeRestocking : public eng::Behaviour {
public:
    static constexpr int PlayCoins = 5;
    static constexpr float ResultsAfterStar = 1.f;

    eng::Ref<eng::Button> stopBtn;
    eng::Ref<eng::Button> closeShelf;
    eng::Ref<eng::Button> playAgain;
    eng::Ref<eng::Button> closeGame;
    eng::Ref<eng::Image> fillbar;
    eng::Ref<eng::SceneObject> fillStar;
    eng::Ref<eng::SceneObject> holdText;
    eng::Ref<eng::SceneObject> resultsParent;
    std::vector<eng::Ref<eng::SceneObject>> stars;
    float totalItems = 0.f;
    float filledItems = 0.f;
    bool isTutorial = true;
    bool fillComplete = false;

    /// Result stars for a bar filled to `fill` (0 to 1): the whole part of three times it.
    static int StarsFor(float fill);

    void OnBasketOpen();
    void OnBasketClose();
    void OnItemAdd();
    void OnClickStop();
    void CloseShelf();
    void ShowResults();
    void OnClickReplay();
    void OnClickExit();
    void ClosePanel();

    static void Reflect(eng::FieldTable<UI_FridgeRestocking>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookGame(bool attach);
    float Fill() const { return totalItems > 0.f ? filledItems / totalItems : 0.f; }

    bool _wired = false;
    bool _closed = false;
};

}  // namespace game
