#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class LineRenderer;
}  // namespace eng

namespace game {

/// The drawing surface over a cut: a press starts a thin line at the touched point, dragging stretches
/// it, and the release hands it to the injury for judging; a rejected line is removed.
class StitchingArea : public eng::Behaviour,
                      public eng::IPointerDownHandler,
                      public eng::IPointerUpHandler,
                      public eng::IDragHandler {
public:
    static constexpr float kFixAfter = 0.26f;

    float lineWidth = 0.002f;
    eng::TemplateRef linePrefab;
    eng::Color stitchColor = eng::Color::White();
    /// The lines drawn and not rejected, oldest first.
    std::vector<eng::Ref<eng::LineRenderer>> stitches;
    bool _isActive = false;

    void EnableStitching() { _isActive = true; }
    /// No more drawing; shortly after, the lines are fixed to the surface so they follow the body.
    void Lock();
    /// Fades every line to transparent black over `duration` seconds.
    void Clear(int duration);
    void ClearStitch(eng::LineRenderer* line);

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    /// The pointer steps by world point (tests drive them this way).
    void PressAt(eng::Vector3 world);
    void DragTo(eng::Vector3 world);
    void Release();

    eng::LineRenderer* CreateLineRenderer(eng::Vector3 position);
    void UpdatePoint(eng::Vector3 position);

    static void Reflect(eng::FieldTable<StitchingArea>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FixLines();
};

}  // namespace game
