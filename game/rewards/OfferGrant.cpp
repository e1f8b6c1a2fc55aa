#include "game/rewards/OfferGrant.h"

#include <cstdint>
#include <random>
#include <utility>

#include "engine/core/Random.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
// Seeded from the run's seed and a count of draws, not drawn from the engine's dice, so opening an
// offer does not change what every later roll of the run comes out as.
std::mt19937 FreshGenerator() {
    static uint64_t draws = 0;
    const uint64_t seed = eng::Random::Seed() ^ (0x9E3779B97F4A7C15ull * ++draws);
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    return std::mt19937(sequence);
}
}  // namespace

bool OfferGrant::IsLocked(const std::shared_ptr<CustomizationItemSO>& item) {
    if (!item) return false;
    return EventManager::Customization::GetItemState.Raise(item->itemId) == ItemState::Locked;
}

size_t OfferGrant::Draw(size_t count) {
    if (count < 2) return 0;
    std::mt19937 generator = FreshGenerator();
    return std::uniform_int_distribution<size_t>(0, count - 1)(generator);
}

void OfferGrant::Shuffle(std::vector<PopupOfferItem>& offers) {
    std::mt19937 generator = FreshGenerator();
    for (size_t n = offers.size(); n >= 2; --n) {
        std::uniform_int_distribution<size_t> draw(0, n - 1);
        std::swap(offers[n - 1], offers[draw(generator)]);
    }
}

void OfferGrant::GrantItem(const std::string& itemId) {
    EventManager::Customization::SelectItem.RaiseIfHeard(itemId);
    EventManager::Save::UpdateSaveSystem.RaiseIfHeard();
    EventManager::Customization::ApplyCustomization.RaiseIfHeard();
}

void OfferGrant::PayCash(int cash) {
    eng::Transform* counter = EventManager::UI::GetCashTransform.Raise().value_or(nullptr);
    EventManager::Economy::AddCash.RaiseIfHeard(cash, eng::Vector3(0.f), counter, CanvasType::Overlay);
}

}  // namespace game
