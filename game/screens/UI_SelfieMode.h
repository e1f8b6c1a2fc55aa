#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/GameEnum.h"
#include "game/screens/SelfieScore.h"

namespace eng {
class Button;
class Image;
class RawImage;
class RenderTexture;
class SceneObject;
class Text;
class Texture2D;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class SelectableButton;

#define GAME_SELFIE_POSE(X) X(Victory, 0) X(Heart, 1) X(Wave, 2)
/// A pose of the selfie model; each name is also its animator state.
GAME_ENUM(SelfiePose, GAME_SELFIE_POSE)

struct PoseData {
    SelfiePose type = SelfiePose::Victory;
    std::string icon;
    /// Unlocked by a rewarded ad.
    bool isRad = false;
    static void Reflect(eng::FieldTable<PoseData>& f);
};

struct SelfieControl {
    /// Template name of a pose button.
    std::string btnTemplate;
    eng::Ref<eng::SceneObject> parent;
    eng::Ref<eng::Button> captureBtn, saveBtn, closeBtn;
    eng::Ref<eng::Image> flash;
    eng::Ref<eng::Transform> poseListParent;
    std::vector<eng::Ref<SelectableButton>> poseButtons;
    std::vector<PoseData> allPoses;
    static void Reflect(eng::FieldTable<SelfieControl>& f);
};

struct SelfieResults {
    eng::Ref<eng::SceneObject> parent;
    eng::Ref<eng::RawImage> selfieImg;
    eng::Ref<eng::Text> likesCount, starsCount;
    eng::Ref<eng::Image> fillbar;
    std::vector<eng::Ref<eng::SceneObject>> milestones;
    eng::Ref<eng::Button> resumeBtn;
    static void Reflect(eng::FieldTable<SelfieResults>& f);
};

/// The selfie panel: pose choice, the model turned by touch, the capture and its likes and stars.
class UI_SelfieMode : public eng::Behaviour {
public:
    static constexpr const char* kPlacement = "SelfieMode";
    static constexpr const char* kRemainingSelfies = "RemainingSelfies";
    static constexpr float kMinPitch = -25.f, kMaxPitch = 20.f;

    SelfieControl controls;
    SelfieResults results;
    bool ignoreLogOnce = true;
    float m_HorizontalRot = 0.f, m_VerticalRot = 0.f;
    eng::Vector2 delta{0.f};
    eng::Vector2 mainSensitivity{4.75f, 4.75f};

    /// The picture of the last capture; one at a time, the previous one is let go.
    const std::shared_ptr<eng::Texture2D>& picture() const { return _picture; }
    const SelfieScore& score() const { return _score; }
    const SelfieTouchTracker& touches() const { return _touches; }

    void OnClickPose(SelfiePose pose, SelectableButton& button);
    void CaptureSelfie();
    void ClosePanel();
    /// Turns the model by this frame's finger movement.
    void TurnModel(float frameSeconds);

    static void Reflect(eng::FieldTable<UI_SelfieMode>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    static bool TutorialDone();
    void PlayPose(SelfiePose pose, SelectableButton& button);
    void DisplayResults();
    void FillBar(float value);
    eng::Routine PointFirstPose();
    eng::Routine Capture();
    eng::Routine CountResults();

    std::shared_ptr<eng::RenderTexture> tempCapture;
    std::shared_ptr<eng::Texture2D> _picture;
    SelfieScore _score;
    SelfieTouchTracker _touches;
    bool _captured = false;
};

}  // namespace game
