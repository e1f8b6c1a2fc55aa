#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"
#include "game/school/IInjury.h"
#include "game/school/InjuryLink.h"

namespace eng {
class MeshRenderer;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A wound with a glass shard in it: tweezers pull the shard out, ointment goes on the wound, then the
/// band-aid; each tool is taken with a press and dragged to its target.
class GlassInjury : public eng::Behaviour,
                    public IInjury,
                    public eng::IPointerDownHandler,
                    public eng::IPointerUpHandler {
public:
    enum class Tool { Tweezers, Ointment, BandAid };
    /// One tool's turn: the step that picks it up, its hold, and where it must reach.
    struct ToolStep {
        Tool tool;
        int pickStep;
        /// The `movementPositions` pose whose angles the tool is held at.
        int holdPose;
        eng::Vector3 holdOffset;
        /// The `movementPositions` pose it must reach, or -1 for the heavy wound itself.
        int targetPose;
        float reach;
        float progress;
    };
    static const std::vector<ToolStep>& ToolSteps();
    /// The tool picked up by a press at `taskStep`; null when a press there picks nothing.
    static const ToolStep* PickedAt(int taskStep);
    /// The tool whose reach is tested at `taskStep`; null when none is held then.
    static const ToolStep* HeldAt(int taskStep);

    static constexpr float kRayDistance = 10.f;
    static constexpr float kTrayDown = -1.6f;
    static constexpr float kTrayUp = -0.4f;
    static constexpr float kCureAfter = 2.f;

    InjuryType _injuryType = InjuryType::GlassShard;
    eng::Ref<eng::MeshRenderer> injuryHeavy;
    eng::Ref<eng::MeshRenderer> injuryLight;
    eng::Ref<eng::SceneObject> glassPiece;
    std::vector<eng::Ref<eng::Transform>> movementPositions;
    eng::Ref<eng::SceneObject> pasteObj;
    eng::Ref<eng::MeshRenderer> pasteMesh;
    eng::Ref<eng::SceneObject> tray;
    eng::Ref<eng::SceneObject> tweezers;
    eng::Ref<eng::SceneObject> oinment;
    eng::Ref<eng::MeshRenderer> bandAid;
    eng::Ref<eng::ParticleSystem> particles;
    eng::Ref<eng::ParticleSystem> stars;
    /// The layers the finger's ray may hit to move a tool.
    int surfaceLayers = 0;

    int taskStep = 0;
    bool interactionActive = true;
    bool movementLocked = true;
    bool isPointerDown = false;
    eng::Ref<eng::Transform> heldItem;
    eng::Vector3 holdOffset{0.f, 0.02f, 0.f};
    InjuryLink link;

    InjuryType injuryType() const override { return _injuryType; }
    void SetInjuryType(InjuryType type) override { _injuryType = type; }
    eng::Transform& injuryTransform() override { return transform(); }
    void StartInteraction(InteractableNursing& controller, Callback onComplete) override;
    void EndInteraction() override;

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    /// The press's steps, for a press anywhere on the injury.
    void Press();
    /// The held tool's reach test at its target, as each physics step makes it.
    void TestReach();

    static void Reflect(eng::FieldTable<GlassInjury>& f);

protected:
    void FixedUpdate() override;

private:
    eng::SceneObject* ToolObject(Tool tool) const;
    eng::Transform* Pose(int index) const;
    void PickUp(const ToolStep& step);
    void ShowHint();
    void ShardSequence();
    void OintmentSequence();
    void BandAidSequence();
};

}  // namespace game
