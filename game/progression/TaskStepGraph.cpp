#include "game/progression/TaskStepGraph.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/progression/TaskData.h"

namespace game {

bool StepGraphHasCycle(const std::shared_ptr<TaskData>& step) {
    // Shared steps (two steps listing the same previous step) are fine; only a path that returns to a
    // step still being walked is a loop.
    enum class Mark { OnPath, Done };
    std::unordered_map<const TaskData*, Mark> marks;
    struct Frame {
        const TaskData* step;
        size_t next;
    };
    if (!step) return false;
    std::vector<Frame> path{{step.get(), 0}};
    marks[step.get()] = Mark::OnPath;
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next >= top.step->previousSteps.size()) {
            marks[top.step] = Mark::Done;
            path.pop_back();
            continue;
        }
        const TaskData* child = top.step->previousSteps[top.next++].get();
        if (!child) continue;
        auto it = marks.find(child);
        if (it == marks.end()) {
            marks[child] = Mark::OnPath;
            path.push_back({child, 0});
        } else if (it->second == Mark::OnPath) {
            return true;
        }
    }
    return false;
}

void RejectStepCyclesOnLoad(eng::TypeInfo& taskDataInfo) {
    for (auto& field : taskDataInfo.fields) {
        if (field.name != "previousSteps") continue;
        auto read = field.read;
        field.read = [read](void* object, const eng::Json& json, eng::LoadContext& ctx,
                            const std::string& path) {
            read(object, json, ctx, path);
            auto* step = static_cast<TaskData*>(object);
            // The asset is cached before its fields are read, so a loop through it resolves to this
            // very object and shows up here.
            if (!StepGraphHasCycle(std::static_pointer_cast<TaskData>(step->shared_from_this()))) return;
            std::string who = step->assetPath().empty() ? ctx.file : step->assetPath();
            ctx.Error(path, "previous steps of \"" + who + "\" lead back to themselves");
            // Broken here so the rejected asset leaves no loop behind in the steps that name it.
            step->previousSteps.clear();
        };
    }
}

}  // namespace game
