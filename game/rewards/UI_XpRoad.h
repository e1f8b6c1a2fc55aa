#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class Button;
class Image;
class ParticleImage;
class Scrollbar;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class ExperienceData;
class XpRewardItem;
class XpRoadRewards;
struct XpRewardData;

/// The experience road: one customisation reward per level, filled from zero to the player's total
/// experience at every opening; each reward the fill passes for the first time is granted on the spot.
/// A rewarded video adds 200 experience; tapping a reward opens the customisation panel at it.
class UI_XpRoad : public eng::Behaviour {
public:
    static constexpr int kVideoExperience = 200;
    /// The fill's pace after the first grant of a run.
    static constexpr float kGrantSpeed = 0.35f;
    /// Real seconds the fill holds on each grant.
    static constexpr float kGrantPause = 2.f;
    /// Real seconds between readings while the level is full and its level-up is held by the pause.
    static constexpr float kFullLevelRecheck = 2.1f;
    static constexpr float kOpenCategoryDelay = 0.05f;
    static constexpr float kParticlesDelay = 1.2f;

    std::shared_ptr<ExperienceData> data;
    std::shared_ptr<XpRoadRewards> rewards;
    eng::Ref<eng::Transform> itemsParent;
    /// Template name of one reward entry.
    std::string rewardPrefab = "UI/XpRewardItem";
    eng::Ref<eng::Text> xpLvlTxt;
    eng::Ref<eng::Text> xpFillTxt;
    eng::Ref<eng::Image> lvlFill;
    eng::Ref<eng::Image> roadFill;
    eng::Ref<eng::Scrollbar> scroll;
    eng::Ref<eng::ParticleImage> stars;
    /// The second burst, a moment after the stars.
    eng::Ref<eng::ParticleImage> particles;
    eng::Ref<eng::Button> xpRewardBtn;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Button> homeBtn;
    /// Run time: the reward entries in order.
    std::vector<eng::Ref<XpRewardItem>> allItems;

    /// The road's fill for experience `x` over rewards whose cumulative targets are `targets`: whole
    /// segments below x plus the share of x inside its segment, over the number of rewards. Empty when
    /// there are no rewards or x lies beyond the last target.
    static std::optional<float> RoadFillFor(int x, const std::vector<int>& targets);

    /// Builds the entries from the rewards and the level table and starts the fill; a reward list that
    /// is empty or outruns the table is logged and builds nothing.
    void Init();
    /// Sets the road's fill for experience `x`; it only ever grows.
    void UpdateRoadFill(int x);
    void OnRewardedClick();
    void OnClickClose();
    bool isFilling() const { return _filling; }

    static void Reflect(eng::FieldTable<UI_XpRoad>& f);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    struct Reading {
        int total = 1;
        int level = 1;
        int current = 1;
        int target = 1;
        bool operator==(const Reading&) const = default;
    };
    static Reading Read();
    void StartFill(float speed);
    /// Fills from the current fills to the readings, granting what it passes; a full level is read
    /// again every few real seconds and filled again when the readings move.
    eng::Routine Fill(float speed);
    void OnRewardClick(const XpRewardData& reward);
    void OnVideoReward();
    void SetRewardButton(bool interactable);
    void BindButtons(bool bind);
    eng::RoutineHandle _fill;
    bool _filling = false;
};

}  // namespace game
