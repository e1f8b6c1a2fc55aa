#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Button;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A failed day's result: stars and coins, Home and Retry. Nothing in the game opens it yet.
class UI_LevelFail : public eng::Behaviour {
public:
    eng::Ref<eng::Text> gemsCount;
    eng::Ref<eng::Button> homeBtn, retryBtn;
    std::vector<eng::Ref<eng::SceneObject>> stars;

    /// Shows the first `starsEarned` mod 4 stars and the coins as plain text.
    void Init(int starsEarned, int gems);
    void OnHomeButtonClick();
    void OnRetryButtonClick();

    static void Reflect(eng::FieldTable<UI_LevelFail>& f);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
