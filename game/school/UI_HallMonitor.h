#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/school/ActivityHaptics.h"
#include "game/school/TouchLookAround.h"

namespace eng {
class AudioSource;
class Button;
class Camera;
class Image;
class RectTransform;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InspectionItem;

/// The hall checkpoint's panel: Search and the scan picture for each pupil, the finger look with its 3 s
/// pat-down gaze on the pupil's hidden item, and the report card with Arrest and Approve.
class UI_HallMonitor : public eng::Behaviour {
public:
    static constexpr float kPatDownSeconds = 3.f;
    static constexpr float kPatDownFov = 45.f;
    static constexpr float kAimDistance = 10.f;

    eng::Ref<eng::Image> flash;
    eng::Ref<eng::RectTransform> scanView;
    /// One scanner silhouette per pupil, by queue index.
    std::vector<eng::Ref<eng::SceneObject>> scannedItems;
    eng::Ref<eng::Text> studentCount;
    eng::Ref<eng::SceneObject> timer;
    eng::Ref<eng::Image> pointer;
    eng::Ref<eng::Image> fillImage;
    eng::Ref<eng::SceneObject> tutorial;
    eng::Ref<eng::Button> arrestBtn;
    eng::Ref<eng::Button> searchBtn;
    eng::Ref<eng::Button> approveBtn;
    eng::Ref<eng::Transform> reportView;
    eng::Ref<eng::Text> studentNameTxt;
    eng::Ref<eng::Text> itemNameTxt;
    eng::Color safeTxtColor{0.2f, 0.8f, 0.3f, 1.f};
    eng::Color unsafeTxtColor{0.9f, 0.2f, 0.2f, 1.f};
    eng::Ref<eng::AudioSource> tick;
    int raycastLayer = 0;

    /// The number the counter shows next.
    int currentStudent = 1;
    /// The pupils of this inspection; the counter's total.
    int studentTotal = 4;
    int itemIndex = 0;
    eng::Ref<InspectionItem> itemUnderWatch;
    float targetFov = 60.f;
    float _camFov = 60.f;
    bool _isTimerActive = false;

    TouchLookAround& look() { return _look; }

    void DisableMovement();
    void EnableMovement();
    /// The next pupil stands at the scanner: Search is offered for its silhouette `index`.
    void EnableInspection(int index);
    void JudgeStudent(bool isStudentGuilty, const std::string& studentName, const std::string& reportTxt);
    void Close();
    void StopHaptics();

    void OnClickSearch();
    void OnClickArrest();
    void OnClickApprove();

    static void Reflect(eng::FieldTable<UI_HallMonitor>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void TakePlayer();
    void ScanStudent();
    void Aim();
    void StartTimer();
    void StopTimer();
    void Hands(const char* state);
    void Decide(bool arrest);
    eng::Camera* Camera() const;

    TouchLookAround _look;
    ActivityHaptics _haptics;
    eng::Ref<eng::Camera> _playerCam;
    bool _tookPlayer = false;
};

}  // namespace game
