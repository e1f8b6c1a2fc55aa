/*
 * Sets up the nurse's bed duty for tests, with a pupil to treat and a way to open the authored
 * panel. The constructor wires the duty on an inactive object and then switches it on; injury
 * templates and panel come from the asset folder, so its root is set before anything is loaded. A
 * test raises the task from NursingTask to arm the duty, starts it, and steps time by the two
 * constants to reach the treatment and the hand-back.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/school/IInjury.h"
#include "game/school/InteractableNursing.h"
#include "game/school/UI_EmergencyNursing.h"
#include "tests/game/school/ExamTestSupport.h"

namespace game::test {

/// The nurse's bed at the origin with its own camera, one pupil 3 m ahead with every injury on its arm,
/// and the authored injury templates and panel.
class NursingTest : public PupilsTest {
public:
    NursingTest() {
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        student = AddPupil({0.f, 0.f, 3.f});
        arm = Child(&student->gameObject(), "InjuryArm");
        arm->transform().SetLocalPosition({0.f, 0.75f, -0.7f});
        // The three injuries share one transform on the arm, so whichever type the task asks for
        // is found at the same place.
        for (InjuryType t : {InjuryType::GlassShard, InjuryType::Stitch, InjuryType::Spray})
            student->injuries.push_back({t, &arm->transform()});
        eng::SceneObject* root = world().CreateObject("Nursing", nullptr);
        root->SetActive(false);
        volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        zone = Child(root, "Zone", false);
        eng::SceneObject* cam = Child(root, "NursingCamera");
        nursingCamera = cam->AddComponent<eng::Camera>();
        ray = cam->AddComponent<eng::PhysicsRaycaster>();
        eng::SceneObject* at = Child(root, "InteractionPos");
        // A turn of 30 degrees tells the stand pose apart from an untouched rotation of zero.
        at->transform().SetEulerAngles({0.f, 30.f, 0.f});
        cam0 = Child(root, "CamStart");
        cam0->transform().SetPosition({0.f, 1.6f, 1.f});
        cam1 = Child(root, "CamCured");
        cam1->transform().SetPosition({1.f, 1.5f, 1.f});
        nursing = root->AddComponent<InteractableNursing>();
        nursing->interactableType = InteractionTarget::Nursing_Start;
        nursing->hasIdleAction = true;
        nursing->nursingCamera = nursingCamera;
        nursing->nursingRay = ray;
        nursing->trigger = volume;
        nursing->zone = zone;
        nursing->interactionPos = &at->transform();
        // The order counts: the first entry is the view at the start, the second the view once the
        // pupil is cured.
        nursing->camPositions = {&cam0->transform(), &cam1->transform()};
        // Each injury type maps to a list of template paths, here with one path each, so which
        // template is used does not depend on a choice.
        nursing->injuryPrefabs = {{InjuryType::GlassShard, {"Injuries/GlassShard"}},
                                  {InjuryType::Stitch, {"Injuries/Stitch"}},
                                  {InjuryType::Spray, {"Injuries/Spray"}}};
        nursing->pupils = roster;
        root->SetActive(true);
        // Counts the requests before serving them, so a test can tell a panel opened twice from
        // one opened once. The panel asked for is not looked at: any request gets the nursing
        // panel.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels, CanvasType) -> eng::SceneObject* {
            ++panelsOpened;
            return eng::Resources::Instantiate("UI_EmergencyNursing");
        });
    }

    // The end step is appended behind the data TaskFor has made for the start, so the task reads
    // start first, then end. The type picks the injury to treat, glass unless the caller says
    // otherwise.
    std::shared_ptr<Task> NursingTask(TaskMiniGameType type = TaskMiniGameType::Nursing_GlassShard) {
        auto task = TaskFor({TaskCharacter::Student1}, type, InteractionTarget::Nursing_Start);
        auto end = std::make_shared<TaskData>();
        end->interactionTarget = InteractionTarget::Nursing_End;
        task->taskData.push_back(end);
        return task;
    }

    /// From the start to the injury's treatment: fade, cut, panel and the camera's approach.
    static constexpr float kToTreatment = 3.1f;
    /// From the injury's end to the hand-back: its 2 s, the cured show's 2 s and the closing fade's 1 s.
    static constexpr float kEndToHandBack = 5.1f;

    InteractableStudent* student = nullptr;
    eng::SceneObject *arm = nullptr, *zone = nullptr, *cam0 = nullptr, *cam1 = nullptr;
    eng::BoxCollider* volume = nullptr;
    eng::Camera* nursingCamera = nullptr;
    eng::PhysicsRaycaster* ray = nullptr;
    InteractableNursing* nursing = nullptr;
    int panelsOpened = 0;
};

}  // namespace game::test
