/*
 * Keeps the UI registries of a world, drives the UI's part of each frame and flattens the canvas
 * hierarchy into a snapshot. Builder walks each root canvas depth first and writes graphics,
 * groups and clips into flat arrays, where groups and clips link to their parents by index. The
 * snapshot is rebuilt on demand, when the structure version differs from the one it was built at.
 * Each frame, PostUpdate places the root canvases before events are processed, and LateUpdate
 * places them again before layout and indicators.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/StructureVersion.h"

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/WaypointIndicator.h"

namespace eng {

// Climbs from the innermost group until one refuses touches or ignores its parents. Destroyed and
// disabled groups are passed over but still lead on to their parent. An enabled inner group that
// blocks and ignores parents gives true even under a parent that does not block.
bool UiSnapshot::BlocksRaycasts(int node) const {
    for (; node >= 0; node = groups[static_cast<size_t>(node)].parent) {
        CanvasGroup* g = groups[static_cast<size_t>(node)].group.Get();
        if (!g || !g->enabled()) continue;
        if (!g->blocksRaycasts) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

// Nested clips act as an intersection: missing one is enough to fail, and a node of -1 has no clip
// and passes.
bool UiSnapshot::InsideClips(int node, const Ray& ray) const {
    for (; node >= 0; node = clips[static_cast<size_t>(node)].parent) {
        float d;
        Vector3 p;
        if (!UiGeometry::RayHitsQuad(clips[static_cast<size_t>(node)].corners, ray, d, p)) return false;
    }
    return true;
}

// The reference is checked besides the address, since a destroyed canvas may leave its address to
// a new one.
const UiCanvasEntry* UiSnapshot::Find(const Canvas& canvas) const {
    for (auto& c : canvases)
        if (c.canvas == &canvas && c.ref.Get()) return &c;
    return nullptr;
}

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Sibling indices from the root down. Compared element by element they follow hierarchy order: {0}
// comes before {0, 2}, and that before {1}.
std::vector<int> HierarchyKey(const Transform& t) {
    std::vector<int> key;
    for (const Transform* p = &t; p; p = p->parent())
        key.push_back(p->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

// Appends to the snapshot in pre-order, so a parent is drawn beneath its children. The depth
// counter is shared by the whole walk, while canvas, group and clip are passed by value and so
// apply to a subtree without leaking to siblings.
struct Builder {
    UiSnapshot& s;
    int depth = 0;

    void Visit(Transform& t, int canvas, int group, int clip) {
        SceneObject& o = t.gameObject();
        if (!o.activeSelf() || o.IsDestroying()) return;
        Canvas* ownCanvas = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* ownGroup = nullptr;
        bool masks = false;
        // Components are only collected here and recorded after the loop, so the early return for
        // a disabled canvas leaves nothing half added.
        for (auto& comp : o.components()) {
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            if (!b || b->IsDestroying()) continue;
            if (auto* cv = dynamic_cast<Canvas*>(b)) {
                // A disabled nested canvas hides everything under it.
                if (!cv->enabled()) return;
                ownCanvas = cv;
                continue;
            }
            if (!b->enabled()) continue;
            if (auto* g = dynamic_cast<Graphic*>(b)) {
                // The first enabled graphic on an object is the one recorded.
                if (!graphic) graphic = g;
            } else if (auto* cg = dynamic_cast<CanvasGroup*>(b)) {
                ownGroup = cg;
            } else if (dynamic_cast<Mask*>(b) || dynamic_cast<RectMask2D*>(b)) {
                masks = true;
            }
        }
        if (ownCanvas) {
            s.canvases.push_back(UiCanvasEntry{Ref<Canvas>(ownCanvas), ownCanvas, {}});
            // An index rather than a pointer, because nested canvases make the vector grow and
            // move its elements.
            canvas = static_cast<int>(s.canvases.size()) - 1;
        }
        if (canvas < 0) return;
        // Recorded before the graphic, so a group also governs the graphic on its own object.
        if (ownGroup) {
            s.groups.push_back({Ref<CanvasGroup>(ownGroup), group});
            group = static_cast<int>(s.groups.size()) - 1;
        }
        auto* rt = dynamic_cast<RectTransform*>(&t);
        if (graphic && rt)
            s.canvases[static_cast<size_t>(canvas)].graphics.push_back(
                UiGraphicEntry{Ref<Graphic>(graphic), graphic, rt->GetWorldCorners(), ++depth, group, clip});
        // Recorded after the graphic, so a mask clips its descendants but not the graphic beside
        // it.
        if (masks && rt) {
            s.clips.push_back({rt->GetWorldCorners(), clip});
            clip = static_cast<int>(s.clips.size()) - 1;
        }
        for (Transform* c : t.children())
            Visit(*c, canvas, group, clip);
    }
};

}  // namespace

void UISystem::Register(Canvas& c) {
    AddOnce(_canvases, &c);
    // Makes UpdateCanvases look for the roots again; the structure mark below separately makes the
    // snapshot stale.
    ++_canvasChanges;
    MarkStructureChanged();
}
void UISystem::Unregister(Canvas& c) {
    std::erase(_canvases, &c);
    ++_canvasChanges;
    MarkStructureChanged();
}
void UISystem::Register(BaseRaycaster& r) {
    AddOnce(_raycasters, &r);
}
void UISystem::Unregister(BaseRaycaster& r) {
    std::erase(_raycasters, &r);
}
void UISystem::Register(EventSystem& e) {
    // Order matters: the first registered event system is the current one, and the next takes over
    // when it leaves.
    AddOnce(_eventSystems, &e);
}
void UISystem::Unregister(EventSystem& e) {
    std::erase(_eventSystems, &e);
}
void UISystem::Register(LayoutController& l) {
    AddOnce(_layouts, &l);
}
void UISystem::Unregister(LayoutController& l) {
    std::erase(_layouts, &l);
}
void UISystem::Register(WaypointIndicator& w) {
    AddOnce(_indicators, &w);
}
void UISystem::Unregister(WaypointIndicator& w) {
    std::erase(_indicators, &w);
}

void UISystem::Rebuild() {
    _snapshot.canvases.clear();
    _snapshot.groups.clear();
    _snapshot.clips.clear();
    // Only roots start a walk. Nested canvases are reached from their root and would otherwise be
    // entered twice.
    std::vector<std::pair<std::vector<int>, Canvas*>> roots;
    for (Canvas* c : _canvases)
        if (c->isActiveAndEnabled() && !c->IsDestroying() && c->isRootCanvas())
            roots.emplace_back(HierarchyKey(c->transform()), c);
    std::sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    Builder b{_snapshot};
    for (auto& [key, c] : roots)
        b.Visit(c->transform(), -1, -1, -1);
}

const UiSnapshot& UISystem::Snapshot() {
    // The versions start at 0 and 1, so the first call builds. The structure counter is static, so
    // a change in one world also makes the snapshots of others stale. Entries of the returned
    // snapshot must not be held across a later call, which may rebuild it.
    if (_builtVersion != s_structureVersion) {
        Rebuild();
        // Building reads world corners only; it cannot have moved anything.
        _builtVersion = s_structureVersion;
    }
    return _snapshot;
}

void UISystem::UpdateCanvases() {
    // Which canvases are roots changes only with the hierarchy or with a canvas coming or going, while
    // finding out walks every canvas's parents twice a frame.
    const std::pair<uint64_t, uint64_t> now{StructureVersion::Current(), _canvasChanges};
    if (now != _rootsFoundAt) {
        _roots.clear();
        for (Canvas* c : _canvases)
            if (c->isActiveAndEnabled() && c->isRootCanvas()) _roots.push_back(c);
        _rootsFoundAt = now;
    }
    // Loops over a copy so that a change to _roots during placement cannot break the iteration,
    // and checks each canvas again because the list is cached.
    for (Canvas* c : std::vector<Canvas*>(_roots))
        if (c->isActiveAndEnabled()) c->PlaceAsRoot();
}

void UISystem::PostUpdate() {
    // Comes first so that the event system works with root canvases already placed for this frame.
    UpdateCanvases();
    if (EventSystem* es = currentEventSystem(); es && es->isActiveAndEnabled()) es->Process();
}

void UISystem::LateUpdate() {
    UpdateCanvases();
    // Runs between placing and indicators: layout starts from placed canvases, and the indicators
    // refresh after it.
    RunLayout();
    for (WaypointIndicator* w : std::vector<WaypointIndicator*>(_indicators))
        w->Refresh();
}

void UISystem::RunLayout() {
    LayoutController::RunAll(_layouts);
}

}  // namespace eng
