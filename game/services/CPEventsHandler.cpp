/*
 * Builds an analytics path from the enumerator's own name and sends it as a design event; a number
 * without a name is dropped before sending.
 */
#include "game/services/CPEventsHandler.h"

#include <string_view>

#include "game/services/ZelkAnalyticsManager.h"

namespace game {

std::string CPEventsHandler::Path(CPEvents e) {
    const char* name = NameOf(e);
    if (!name) return "";
    std::string_view n(name);
    // "CPCategorySmallShow" reads "Category:SmallShow"; the start-up steps keep their own names.
    for (std::string_view kind : {"Category", "Overall", "Backfill", "Default"}) {
        std::string prefix = "CP" + std::string(kind);
        // CPOverallNoInventory becomes "ZelkCore:CrossPromotion:Overall:NoInventory", while
        // CampaignDataReady matches no prefix and becomes
        // "ZelkCore:CrossPromotion:CampaignDataReady".
        if (n.starts_with(prefix))
            return std::string(analyticsTAG) + std::string(kind) + ":" + std::string(n.substr(prefix.size()));
    }
    return std::string(analyticsTAG) + std::string(n);
}

void CPEventsHandler::Log(CPEvents e) {
    std::string path = Path(e);
    if (!path.empty()) LogEvent(path);
}

void CPEventsHandler::LogEvent(const std::string& eventPath) {
    ZelkAnalyticsManager::LogDesignEvent(eventPath);
}

}  // namespace game
