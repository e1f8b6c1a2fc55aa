#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TweenHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "game/school/ClassHooks.h"
#include "game/school/DrawTestData.h"
#include "game/school/StrokeRecognizer.h"

namespace eng {
class Camera;
class Image;
class LineRenderer;
class Material;
class RectTransform;
}  // namespace eng

namespace game {

/// One answer box of the marking panel: records the finger's strokes, draws them, and judges them as a
/// tick or a cross once the drawing is done.
class DrawingArea : public eng::Behaviour,
                    public eng::IPointerDownHandler,
                    public eng::IDragHandler,
                    public eng::IPointerUpHandler {
public:
    /// Raised whenever any box becomes marked, by hand or automatically.
    static inline ClassNotification<> onQuestionMarked{"DrawingArea.onQuestionMarked"};

    static constexpr float kRecognizeAfter = 0.5f;

    float lineWidth = 1.f;
    /// One stroke's polyline; unset, a plain line is built.
    eng::TemplateRef linePrefab;
    eng::Ref<eng::SceneObject> _highlight;
    eng::Ref<eng::Image> _image;
    eng::Ref<eng::Image> wrongMarking;
    eng::Ref<eng::Image> tickIcon;
    eng::Ref<eng::Image> crossIcon;
    eng::Ref<eng::Camera> uiCamera;
    /// The strokes' material, shared by every box of a panel; unset, the box makes its own once.
    std::shared_ptr<eng::Material> lineMaterial;

    DrawState state = DrawState::None;
    DrawState trueState = DrawState::None;
    std::vector<StrokeRecognizer::Stroke> strokes;
    std::vector<eng::Ref<eng::LineRenderer>> lineRenderers;
    bool clearOnPointUp = false;
    bool isDrawing = false;

    bool Result() const { return state == trueState; }

    void Init(DrawState targetState, eng::Camera* uiCam);
    /// Clears now, or when the finger lifts if one is down.
    void ClearSafely();
    void Clear();
    /// Marks the box with its right mark, when it is not marked yet.
    void AutoMark();
    void SetOutline(bool on);
    /// Whether the box takes touches.
    void SetInteractable(bool on);
    bool recognitionPending() const { return recognizeAction.IsActive(); }

    /// The screen point in the box's local coordinates (pivot at the centre).
    eng::Vector2 NormalizedPos(eng::Vector2 screen) const;

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

    /// The same steps as the pointer events, by local point (tests and the tutorial drive them this way).
    void PointerDownAt(eng::Vector2 local);
    void DragTo(eng::Vector2 local);
    void PointerUp();

    static void Reflect(eng::FieldTable<DrawingArea>& f);

private:
    void StartStroke(eng::Vector2 local);
    void AddPoint(eng::Vector2 local);
    void Recognize();
    void Marked();
    void Paint(eng::Color c);
    bool Inside(eng::Vector2 local) const;

    eng::RectTransform* drawingArea() const;
    eng::TweenHandle recognizeAction;
};

}  // namespace game
