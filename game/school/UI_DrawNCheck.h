#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/school/DrawTestData.h"

namespace eng {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Material;
class ParticleSystem;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DrawingArea;

/// The marking panel: one pupil's sheet at a time with an answer box over each answer, a sheet counter,
/// a paid button that marks the sheet, and the grade once every box is marked.
class UI_DrawNCheck : public eng::Behaviour {
public:
    static constexpr int kAutoMarkPrice = 10;
    static constexpr float kAutoMarkAfter = 5.f;
    static constexpr float kAutoMarkStep = 0.25f;

    /// A finished sheet's tally, in per cent of its answers.
    struct Tally {
        float markingPercent = 0.f;
        float tickPercent = 0.f;
    };

    eng::Ref<eng::Image> test;
    eng::Ref<eng::Image> perfectOverlay;
    std::shared_ptr<DrawTestData> data;
    eng::Ref<eng::ParticleSystem> stars;
    std::vector<eng::Ref<DrawingArea>> questions;
    eng::Ref<eng::Animator> tutorial;
    std::vector<eng::Ref<eng::Transform>> tags;
    std::vector<eng::Ref<eng::Transform>> grades;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::Text> testCount;
    eng::Ref<eng::Button> autoMarkBtn;
    eng::Ref<eng::Image> timerFill;
    int selectedTest = -1;

    /// 0 below 25 %, 1 below 50 %, 2 below 75 %, else 3.
    static int Grade(float markingPercent);
    /// The tally of the shown boxes' marks against the sheet's answers.
    static Tally Count(const std::vector<DrawState>& marks, const std::vector<DrawState>& answers);

    int testCountTotal() const;
    void ShowNextTest();
    void ShowTest(int id);
    void MarkAll();
    void Close();

    static void Reflect(eng::FieldTable<UI_DrawNCheck>& f);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnQuestionMarked();
    void ShowTag(int grade);
    void SheetDone(Tally tally);
    void SetAutoMark(bool on);
    std::vector<DrawingArea*> ShownBoxes() const;

    std::shared_ptr<eng::Material> _lineMaterial;
};

}  // namespace game
