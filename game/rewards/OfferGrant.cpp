#include "game/rewards/OfferGrant.h"

#include <cstdint>
#include <random>
#include <utility>

#include "engine/core/Random.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
bool IsLocked(const PopupOfferItem& offer) {
    if (!offer.data) return false;
    return EventManager::Customization::GetItemState.Raise(offer.data->itemId) == ItemState::Locked;
}
}  // namespace

void OfferGrant::KeepLocked(std::vector<PopupOfferItem>& offers) {
    for (size_t i = offers.size(); i-- > 0;)
        if (!IsLocked(offers[i])) offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(i));
}

bool OfferGrant::AnyLocked(const std::vector<PopupOfferItem>& offers) {
    for (const PopupOfferItem& offer : offers)
        if (IsLocked(offer)) return true;
    return false;
}

void OfferGrant::Shuffle(std::vector<PopupOfferItem>& offers) {
    // Seeded from the run's seed and a count of shuffles, not drawn from the engine's dice, so opening
    // an offer does not change what every later roll of the run comes out as.
    static uint64_t shuffles = 0;
    const uint64_t seed = eng::Random::Seed() ^ (0x9E3779B97F4A7C15ull * ++shuffles);
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    std::mt19937 generator(sequence);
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
