#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"

namespace eng {

template <class C>
class FieldTable;

/// Turns this frame's touches (or the mouse, when no finger is down) into pointer events on the top-most
/// thing under each pointer: canvas graphics by sorting order then draw order, or 3D colliders.
class EventSystem : public Behaviour {
public:
    /// Pixels a pointer must move from its press before a drag begins.
    int pixelDragThreshold = 10;

    /// The first enabled event system of the current world; null when there is none.
    static EventSystem* current();

    /// Whether the pointer (a finger id, or -1 for the mouse) is over something a raycaster hits. Before this
    /// frame's events ran it looks at this frame's input, so a finger that just touched a button counts.
    bool IsPointerOverGameObject(int pointerId = -1);
    /// Everything under `pointer`, top-most first.
    void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results);
    /// The tracked state of a pointer; null when it is not down (or the mouse is not present).
    const PointerEventData* GetPointerData(int pointerId) const;

    /// Engine use: the UI system runs it once per frame after Update.
    void Process();

    static void Reflect(FieldTable<EventSystem>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SceneObject* FirstHit(PointerEventData& p);
    void ProcessPress(PointerEventData& p, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& p);
    void ProcessDrag(PointerEventData& p);
    void HandleExitAndEnter(PointerEventData& p, SceneObject* newEnter);
    void ReleaseAll();
    void ProcessMouse();

    std::map<int, PointerEventData> _pointers;
    std::vector<RaycastResult> _results;
    int _processedFrame = -1;
    bool _processing = false;
    bool _releasePending = false;
};

}  // namespace eng
