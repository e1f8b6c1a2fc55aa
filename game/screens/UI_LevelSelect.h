#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Testers' widget that moves the saved day index up and down; the next day set reads it.
class UI_LevelSelect : public eng::Behaviour {
public:
    static constexpr const char* CurrentDayKey = "CurrentDay";

    eng::Ref<eng::Button> addBtn;
    eng::Ref<eng::Button> subBtn;
    eng::Ref<eng::Text> lvlTxt;
    /// Set in the scene; off, the widget hides itself.
    bool enableTesting = false;

    void Plus();
    /// Stops at the first day: the day manager expects an index of 0 or more.
    void Minus();

    static void Reflect(eng::FieldTable<UI_LevelSelect>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Store(int day);
};

}  // namespace game
