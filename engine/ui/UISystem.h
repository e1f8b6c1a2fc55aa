#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {

class BaseRaycaster;
class Canvas;
class CanvasGroup;
class EventSystem;
class Graphic;
class LayoutController;
class WaypointIndicator;

/// A graphic as the canvases hold it this frame, in draw order.
struct UiGraphicEntry {
    Ref<Graphic> ref;
    Graphic* graphic = nullptr;
    std::array<Vector3, 4> corners{};
    /// Draw order over all canvases, from 1; later draws on top.
    int depth = 0;
    /// Innermost canvas group and clip (mask) above it; -1 for none.
    int group = -1;
    int clip = -1;
};

/// An enabled canvas (root or nested) and the graphics that belong to it directly.
struct UiCanvasEntry {
    Ref<Canvas> ref;
    Canvas* canvas = nullptr;
    std::vector<UiGraphicEntry> graphics;
};

/// The canvases' structure, rebuilt when a rect, a graphic, a group or a mask changes.
struct UiSnapshot {
    struct GroupNode {
        Ref<CanvasGroup> group;
        int parent;
    };
    struct ClipNode {
        std::array<Vector3, 4> corners;
        int parent;
    };
    std::vector<UiCanvasEntry> canvases;
    std::vector<GroupNode> groups;
    std::vector<ClipNode> clips;

    /// Whether the groups from `group` upward let touches stop here.
    bool BlocksRaycasts(int group) const;
    /// Whether `ray` passes inside every clip from `clip` upward.
    bool InsideClips(int clip, const Ray& ray) const;
    const UiCanvasEntry* Find(const Canvas& canvas) const;
};

/// The UI's per-world service: canvases fitted to the screen, the event system run after Update, layout
/// after LateUpdate, and the registries the UI components join while enabled.
class UISystem : public WorldSystem {
public:
    void PostUpdate() override;
    void LateUpdate() override;

    void Register(Canvas& c);
    void Unregister(Canvas& c);
    void Register(BaseRaycaster& r);
    void Unregister(BaseRaycaster& r);
    void Register(EventSystem& e);
    void Unregister(EventSystem& e);
    void Register(LayoutController& l);
    void Unregister(LayoutController& l);
    void Register(WaypointIndicator& w);
    void Unregister(WaypointIndicator& w);

    const std::vector<BaseRaycaster*>& raycasters() const { return _raycasters; }
    const std::vector<Canvas*>& canvases() const { return _canvases; }
    EventSystem* currentEventSystem() const {
        return _eventSystems.empty() ? nullptr : _eventSystems.front();
    }

    /// The canvases and their graphics in draw order (what the front end draws, what raycasters test).
    const UiSnapshot& Snapshot();
    /// Fits root canvases to the screen and their scalers.
    void UpdateCanvases();
    /// Runs layout groups and content size fitters now (also done every LateUpdate).
    void RunLayout();

    bool indicatorsHidden = false;

    /// Something the snapshot depends on changed (rects, graphics, groups, masks, canvases).
    static void MarkStructureChanged() { ++s_structureVersion; }

private:
    void Rebuild();
    std::vector<Canvas*> _canvases;
    // The root canvases among them, as found at a structure version and a count of canvas (un)registrations.
    std::vector<Canvas*> _roots;
    std::pair<uint64_t, uint64_t> _rootsFoundAt{0, 0};
    uint64_t _canvasChanges = 0;
    std::vector<BaseRaycaster*> _raycasters;
    std::vector<EventSystem*> _eventSystems;
    std::vector<LayoutController*> _layouts;
    std::vector<WaypointIndicator*> _indicators;
    UiSnapshot _snapshot;
    uint64_t _builtVersion = 0;
    static inline uint64_t s_structureVersion = 1;
};

}  // namespace eng
