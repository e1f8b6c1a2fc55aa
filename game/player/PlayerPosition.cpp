#include "game/player/PlayerPosition.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
void SendDesignEvent(const std::string& path) {
    eng::Log::Warning("design event: {}", path);
    eng::sdk::GameAnalyticsSdk::AddDesignEvent(path);
}
}  // namespace

void PlayerPosition::UpdatePlayerPosition() {
    std::optional<int> day = EventManager::Day::GetDayNum.Raise();
    if (!day) return;
    // Only an unfinished onboarding keeps the scene's position; nobody answering means there is none,
    // as the day manager reads it.
    if (EventManager::TutorialOnboarding::IsTutorialCompleted.Raise() == std::optional<bool>(false)) return;

    eng::Transform* start = nullptr;
    if (auto it = positionsData.find(std::to_string(*day)); it != positionsData.end()) {
        start = it->second.Get();
    } else if (!positionsData.empty()) {
        // A day without its own start point uses one of the authored ones.
        auto pick = positionsData.begin();
        std::advance(pick, eng::Random::Range(0, static_cast<int>(positionsData.size())));
        start = pick->second.Get();
    }
    if (!start) {
        SendDesignEvent("Error:Player:PositionIssue");
        return;
    }
    transform().SetPositionAndRotation(start->position(), start->rotation());
}

void PlayerPosition::Reflect(eng::FieldTable<PlayerPosition>& f) {
    f.Add("positionsData", &PlayerPosition::positionsData)
        .Add("playerStartingPos", &PlayerPosition::playerStartingPos);
}

}  // namespace game
