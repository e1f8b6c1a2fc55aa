#pragma once

#include <functional>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableForwards.h"

namespace game {

class Task;

/// A baby's feeding bottle kept in a holder; the holder hears of every pick-up until it goes home.
class PickableFeeder : public BasePickableObject,
                       public IPickable,
                       public IDropabble,
                       public IThrowable,
                       public IUsable,
                       public IHighlight,
                       public IName,
                       public IChangeable,
                       public IContainable {
public:
    bool canThrow = false;

    HOMEDAY_PICKABLE_FORWARDS()
    void OnPickUp(eng::Transform& hand) override;
    void OnDrop() override { BasePickableObject::OnDrop(); }
    bool CanThrow() override { return canThrow; }
    void OnThrow(eng::Vector3 force) override { BasePickableObject::OnThrow(force); }
    void OnUse() override { BasePickableObject::OnUse(); }
    void ChangeItemType(game::ItemType itemType) override { BasePickableObject::ChangeItemType(itemType); }
    void ResetObject() override;
    void SetOnContainedPickUp(std::function<void()> callback) override {
        _onContainedPickUp = std::move(callback);
    }
    std::function<void()> OnContainedPickUp() override { return _onContainedPickUp; }

    static void Reflect(eng::FieldTable<PickableFeeder>& f);

private:
    std::function<void()> _onContainedPickUp;
};

/// A pet's water feeder that turns up dirty for a washing task and is put away after it; its lid
/// slides open for filling.
class PickableWaterFeeder : public PickableFeeder {
public:
    std::shared_ptr<eng::Material> dirtMat;
    std::shared_ptr<eng::Material> cleanMat;
    eng::Ref<eng::Renderer> feederRenderer;
    eng::Ref<eng::Transform> lid;
    eng::Ref<eng::SceneObject> mesh;
    /// The water shown rising while the feeder is filled.
    eng::Ref<eng::SceneObject> fill;

    /// The item of a task's first step; installed by the task code, empty until then.
    static inline std::function<game::ItemType(const Task&)> firstStepItemOfTask;

    void ChangeItemType(game::ItemType itemType) override;
    void OpenLid() { SlideLid(kLidOpenZ); }
    void CloseLid() { SlideLid(0.f); }

    static constexpr float kLidOpenZ = 0.35f;
    static void Reflect(eng::FieldTable<PickableWaterFeeder>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsWashingTask(const std::shared_ptr<Task>& task) const;
    void OnTaskActivated(std::shared_ptr<Task> task);
    void OnTaskCompleted(std::shared_ptr<Task> task);
    void SlideLid(float z);
    eng::TweenHandle _lidSlide;
};

}  // namespace game
