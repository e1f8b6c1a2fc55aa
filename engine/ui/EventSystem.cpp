/*
 * Turns touches and the mouse into pointer events on scene objects. Process runs each pointer
 * through a raycast, then press and release, then hover and drag, keeping its state in _pointers
 * between calls. Handlers may destroy objects or disable this system while they run, so references
 * are fetched again after callbacks and a release requested during processing waits until the end.
 * Touch pointers are dropped once released, while the mouse entry stays and keeps its hover and
 * click history.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {
constexpr float kDoubleClickSeconds = 0.3f;
constexpr int kMousePointer = -1;
}  // namespace

bool RaycastBefore(const RaycastResult& a, const RaycastResult& b) {
    // Criteria run from coarse to fine, and a later one counts only when the earlier ones tie.
    // Camera depth is skipped unless both hits have a camera.
    if (a.overlay != b.overlay) return a.overlay;
    if (!a.overlay && a.hasCamera && b.hasCamera && a.cameraDepth != b.cameraDepth)
        return a.cameraDepth > b.cameraDepth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    // std::sort is not stable, so the index RaycastAll assigned settles full ties in the order the
    // hits were gathered.
    return a.index < b.index;
}

EventSystem* EventSystem::current() {
    World* w = World::TryCurrent();
    if (!w) return nullptr;
    UISystem* ui = w->TrySystem<UISystem>();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    world().System<UISystem>().Register(*this);
}

void EventSystem::OnDisable() {
    // Comes before unregistering, so pressed and hovered objects get their closing events while
    // this system is still registered.
    ReleaseAll();
    if (auto* ui = world().TrySystem<UISystem>()) ui->Unregister(*this);
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    results.clear();
    UISystem* ui = world().TrySystem<UISystem>();
    if (!ui) return;
    // Iterates over a copy, so a change to the registered list during a raycast does not
    // invalidate the loop.
    for (BaseRaycaster* r : std::vector<BaseRaycaster*>(ui->raycasters()))
        if (r->isActiveAndEnabled()) r->Raycast(pointer, results);
    for (size_t i = 0; i < results.size(); ++i)
        results[i].index = static_cast<int>(i);
    std::sort(results.begin(), results.end(), RaycastBefore);
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // Process records the frame before sending events, so a handler asking during processing is
    // answered from the tracked pointer.
    if (_processedFrame == Time::frameCount()) {
        const PointerEventData* p = GetPointerData(pointerId);
        return p && p->pointerEnter.Get();
    }
    // This frame's events have not run yet: look at where the pointer is now.
    PointerEventData probe;
    probe.pointerId = pointerId;
    bool found = false;
    if (pointerId == kMousePointer) {
        found = Input::mousePresent();
        probe.position = Vector2(Input::mousePosition());
    } else {
        for (const Touch& t : Input::touches())
            if (t.fingerId == pointerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
                probe.position = t.position;
                found = true;
            }
    }
    if (!found) return false;
    // Overwrites the buffer FirstHit uses, which is harmless because FirstHit copies the front
    // result into the pointer.
    RaycastAll(probe, _results);
    return !_results.empty();
}

SceneObject* EventSystem::FirstHit(PointerEventData& p) {
    RaycastAll(p, _results);
    p.pointerCurrentRaycast = _results.empty() ? RaycastResult{} : _results.front();
    return p.pointerCurrentRaycast.gameObject.Get();
}

void EventSystem::HandleExitAndEnter(PointerEventData& p, SceneObject* newEnter) {
    SceneObject* oldEnter = p.pointerEnter.Get();
    if (!newEnter || !oldEnter) {
        // The list is moved out first, so handlers cannot change it during the loop; clear then
        // gives the moved-from vector a known empty state.
        auto hovered = std::move(p.hovered);
        p.hovered.clear();
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), p, &IPointerExitHandler::OnPointerExit);
        if (!newEnter) {
            p.pointerEnter.Reset();
            return;
        }
    }
    if (oldEnter == newEnter) return;
    // Only the part of the hierarchy that changed hears about it.
    Transform* common = nullptr;
    // Finds the nearest ancestor shared by both objects. Going from button A to button B in one
    // panel, A gets the exit and B the enter, while the panel hears nothing.
    if (oldEnter)
        for (Transform* a = &oldEnter->transform(); a && !common; a = a->parent())
            if (newEnter->transform().IsChildOf(*a)) common = a;
    if (oldEnter)
        for (Transform* t = &oldEnter->transform(); t && t != common; t = t->parent()) {
            SceneObject* o = &t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(o, p, &IPointerExitHandler::OnPointerExit);
            // Entries whose object has been destroyed are dropped in the same pass.
            std::erase_if(p.hovered, [&](const Ref<SceneObject>& h) { return h.Get() == o || !h.Get(); });
        }
    p.pointerEnter = Ref<SceneObject>(newEnter);
    for (Transform* t = &newEnter->transform(); t && t != common; t = t->parent()) {
        SceneObject* o = &t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(o, p, &IPointerEnterHandler::OnPointerEnter);
        p.hovered.emplace_back(o);
    }
}

void EventSystem::ProcessPress(PointerEventData& p, bool pressed, bool released, bool touch) {
    SceneObject* over = p.pointerCurrentRaycast.gameObject.Get();
    // Both flags can be set in one call, as in a tap shorter than a frame; the press is then
    // completed before the release starts.
    if (pressed) {
        p.eligibleForClick = true;
        p.delta = Vector2{0.f};
        p.dragging = false;
        p.useDragThreshold = true;
        p.pressPosition = p.position;
        p.pointerPressRaycast = p.pointerCurrentRaycast;
        // A finger has no hover before it lands, so the enter events are sent here to arrive ahead
        // of the down event.
        if (touch && p.pointerEnter.Get() != over) HandleExitAndEnter(p, over);
        SceneObject* pressedObject = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, p, &IPointerDownHandler::OnPointerDown);
        // An object that handles clicks but not presses still becomes the pressed object,
        // otherwise its click could not match on release.
        if (!pressedObject) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        float now = Time::unscaledTime();
        // The release moved the pressed object into lastPress. A second press on it 0.2 s later
        // counts 2, one after 0.4 s counts 1 again. Unscaled time keeps this independent of the
        // game's time scale.
        if (pressedObject && pressedObject == p.lastPress.Get())
            p.clickCount = now - p.clickTime < kDoubleClickSeconds ? p.clickCount + 1 : 1;
        else
            p.clickCount = 1;
        p.clickTime = now;
        p.SetPointerPress(pressedObject);
        p.rawPointerPress = Ref<SceneObject>(over);
        // Looked up separately from the press, so a button inside a draggable list can take the
        // press while the list takes the drag.
        SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        p.pointerDrag = Ref<SceneObject>(drag);
        if (drag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        // Read again because the press handlers above may have destroyed the object.
        over = p.pointerCurrentRaycast.gameObject.Get();
        SceneObject* pressedObject = p.pointerPress.Get();
        ExecuteEvents::Execute<IPointerUpHandler>(pressedObject, p, &IPointerUpHandler::OnPointerUp);
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // The click needs the same handler at both ends. Pressing a button's label and releasing
        // on its background both resolve to the button, so it still clicks.
        if (pressedObject && pressedObject == clickHandler && p.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(pressedObject, p,
                                                         &IPointerClickHandler::OnPointerClick);
        SceneObject* drag = p.pointerDrag.Get();
        // The drop target hears of the drop before the dragged object hears of the end.
        if (drag && p.dragging) ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, p, &IDropHandler::OnDrop);
        p.eligibleForClick = false;
        p.SetPointerPress(nullptr);
        p.rawPointerPress.Reset();
        // Fetched again because a drop handler may destroy the dragged object. The dragging flag
        // is cleared only afterwards, so OnEndDrag still sees it set.
        if ((drag = p.pointerDrag.Get()) && p.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, p, &IEndDragHandler::OnEndDrag);
        p.dragging = false;
        p.pointerDrag.Reset();
        if (touch) HandleExitAndEnter(p, nullptr);
    }
}

void EventSystem::ProcessMove(PointerEventData& p) {
    HandleExitAndEnter(p, p.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    SceneObject* drag = p.pointerDrag.Get();
    if (!drag || !p.IsPointerMoving()) return;
    if (!p.dragging) {
        Vector2 d = p.position - p.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root: with threshold 10, a move of (6, 8) gives 100 against
        // 100 and starts the drag.
        if (!p.useDragThreshold || glm::dot(d, d) >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, p, &IBeginDragHandler::OnBeginDrag);
            p.dragging = true;
        }
    }
    // OnBeginDrag may have destroyed the object or cleared pointerDrag.
    if (!p.dragging || !(drag = p.pointerDrag.Get())) return;
    // Once a drag takes over, the pressed object is let go without a click.
    if (SceneObject* pressed = p.pointerPress.Get(); pressed && pressed != drag) {
        // This applies only when another object holds the press; a drag handler that was itself
        // pressed keeps it.
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, p, &IPointerUpHandler::OnPointerUp);
        p.eligibleForClick = false;
        p.SetPointerPress(nullptr);
        p.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(drag, p, &IDragHandler::OnDrag);
}

void EventSystem::Process() {
    _processedFrame = Time::frameCount();
    _processing = true;
    // A local copy, so handlers cannot disturb the loop through the input state.
    const std::vector<Touch> touches = Input::touches();
    std::vector<int> seen;
    for (const Touch& t : touches) {
        seen.push_back(t.fingerId);
        auto [it, created] = _pointers.try_emplace(t.fingerId);
        PointerEventData& p = it->second;
        p.pointerId = t.fingerId;
        // A finger seen for the first time counts as pressed even if its Began phase was never
        // observed.
        bool pressed = created || t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Needs the previous position, so it must come before the position is overwritten.
        p.delta = pressed ? Vector2{0.f} : t.position - p.position;
        p.position = t.position;
        p.button = InputButton::Left;
        FirstHit(p);
        ProcessPress(p, pressed, released, true);
        if (!released) {
            ProcessMove(p);
            ProcessDrag(p);
        } else {
            _pointers.erase(t.fingerId);
        }
    }
    // A finger that vanished without an end (focus loss, a back-end reset) must not stay pressed forever.
    std::vector<int> vanished;
    for (auto& [id, p] : _pointers)
        if (id != kMousePointer && std::find(seen.begin(), seen.end(), id) == seen.end())
            vanished.push_back(id);
    // The ids were collected beforehand because erasing inside a loop over the map would
    // invalidate its iterator.
    for (int id : vanished) {
        auto it = _pointers.find(id);
        if (it == _pointers.end()) continue;
        PointerEventData& p = it->second;
        p.delta = Vector2{0.f};
        FirstHit(p);
        ProcessPress(p, false, true, true);
        _pointers.erase(id);
    }
    // The mouse is left alone while touches are reported, so a platform that mirrors a touch as
    // mouse input does not press twice in that frame.
    if (touches.empty() && Input::mousePresent()) ProcessMouse();
    _processing = false;
    // Carries out a release that a handler asked for during the loops above, now that no pointer
    // is in use.
    if (_releasePending) ReleaseAll();
}

void EventSystem::ProcessMouse() {
    auto [it, created] = _pointers.try_emplace(kMousePointer);
    PointerEventData& p = it->second;
    p.pointerId = kMousePointer;
    Vector2 pos = Vector2(Input::mousePosition());
    p.delta = created ? Vector2{0.f} : pos - p.position;
    p.position = pos;
    p.button = InputButton::Left;
    FirstHit(p);
    // Both can be true in the same frame, and ProcessPress handles them in that order.
    bool pressed = Input::GetMouseButtonDown(0), released = Input::GetMouseButtonUp(0);
    ProcessPress(p, pressed, released, false);
    ProcessMove(p);
    // Dragging continues only while the button is held; on the release frame ProcessPress has
    // already ended it.
    if (Input::GetMouseButton(0)) ProcessDrag(p);
}

void EventSystem::ReleaseAll() {
    // Disabled from inside a handler: the pointer being processed must outlive the handler.
    if (_processing) {
        _releasePending = true;
        return;
    }
    _releasePending = false;
    std::vector<int> ids;
    for (auto& [id, p] : _pointers)
        ids.push_back(id);
    // Walks a list of ids and looks each one up again, since handlers run between the erasures.
    for (int id : ids) {
        auto it = _pointers.find(id);
        if (it == _pointers.end()) continue;
        PointerEventData& p = it->second;
        // With no object under the pointer and no click eligibility, the release sends up and
        // end-drag events but neither click nor drop.
        p.pointerCurrentRaycast = RaycastResult{};
        p.eligibleForClick = false;
        // Passing touch as true, even for the mouse, makes the release also send the exit events
        // for everything hovered.
        ProcessPress(p, false, true, true);
        _pointers.erase(id);
    }
}

void EventSystem::Reflect(FieldTable<EventSystem>& f) {
    f.Add("pixelDragThreshold", &EventSystem::pixelDragThreshold, 10);
}

}  // namespace eng
