#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/rewards/BuildModeCategoryType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

class BuildModeCategorySO;
class DayData;

/// Where the camera looks at one furniture category from.
struct BuildModeViewpoint {
    BuildModeCategoryType category = BuildModeCategoryType::None;
    eng::Ref<eng::Transform> target;

    static void Reflect(eng::FieldTable<BuildModeViewpoint>& f);
};

/// Build mode in the scene: the categories the panel offers and the camera flights between the
/// player's view and each category's viewpoint.
class BuildModeController : public eng::Behaviour {
public:
    /// Seconds (real time) of the flight to a viewpoint and of the flight back.
    static constexpr float kFlightSeconds = 1.f;
    static constexpr float kReturnSeconds = 0.25f;

    std::vector<std::shared_ptr<BuildModeCategorySO>> buildModeCategoryTypes;
    std::vector<BuildModeViewpoint> buildModeCategoryTransforms;

    /// Answered by the active controller with itself.
    static inline eng::Query<BuildModeController*()> GetBuildModeController{
        "BuildModeController.GetBuildModeController"};
    /// The category the panel showed last; None before any.
    static inline BuildModeCategoryType currentCategoryType = BuildModeCategoryType::None;

    /// Saves the camera's pose, takes the player out of play and flies to the category.
    void EnableBuildMode(BuildModeCategoryType category);
    /// Flies the camera to the category's viewpoint; without one the camera stays.
    void MoveCameraToTarget(BuildModeCategoryType category);
    /// Flies the camera back to the saved pose and gives the player back.
    void ExitBuildMode();
    eng::Transform* GetCameraTargetTransform(BuildModeCategoryType category) const;
    /// The first category the panel offers; None when it offers none.
    BuildModeCategoryType FirstCategory() const;
    void OnDayStart(std::shared_ptr<DayData> day);

    static void Reflect(eng::FieldTable<BuildModeController>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    BuildModeController* Self() { return this; }
    eng::Transform* CameraTransform();

    eng::Ref<eng::Transform> _camera;
    eng::Vector3 _prevCameraPosition{0.f};
    eng::Quaternion _prevCameraRotation = eng::Euler(0.f, 0.f, 0.f);
    /// A pose was saved on entering; without one, leaving leaves the camera where it is.
    bool _hasReturnPose = false;
};

}  // namespace game
