/*
 * Lists the house-ad steps once, as name and number pairs, and declares the functions that report
 * them. The names are data as well as identifiers: Path cuts the report path out of the
 * enumerator's spelling, so renaming an entry changes what analytics receives. A new step whose
 * name starts with CP and one of the four kinds gets its own kind level in the path.
 */
#pragma once

#include <string>

#include "game/framework/GameEnum.h"

namespace game {

// The numbers are the house-ad steps as analytics reports have always counted them.
// clang-format off
#define CP_EVENTS(X)                                                                                         \
    X(Initialize, 0)                                                                                         \
    X(FetchCampaignsFromServer, 1)                                                                           \
    X(FetchCampaignsFromFile, 2)                                                                             \
    X(FetchCampaignsError, 3) X(CampaignsFileReady, 4) X(LoadCampaignData, 5) X(CampaignDataReady, 6)        \
        X(CampaignDataError, 7) X(CPCategoryShow, 8) X(CPCategorySmallShow, 9) X(CPCategoryNoInventory, 10)  \
            X(CPCategoryDisplayed, 11) X(CPCategoryClick, 12) X(CPCategorySmallClick, 13)                    \
                X(CPCategoryClose, 14) X(CPCategoryError, 15) X(CPOverallShow, 16) X(CPOverallSmallShow, 17) \
                    X(CPOverallNoInventory, 18) X(CPOverallDisplayed, 19) X(CPOverallClick, 20)              \
                        X(CPOverallSmallClick, 21) X(CPOverallClose, 22) X(CPOverallError, 23)               \
                            X(CPBackfillShow, 24) X(CPBackfillSmallShow, 25) X(CPBackfillNoInventory, 26)    \
                                X(CPBackfillDisplayed, 27) X(CPBackfillClick, 28)                            \
                                    X(CPBackfillSmallClick, 29) X(CPBackfillClose, 30)                       \
                                        X(CPBackfillError, 31) X(CPDefaultShow, 32)                          \
                                            X(CPDefaultSmallShow, 33) X(CPDefaultDisplayed, 34)              \
                                                X(CPDefaultClick, 35) X(CPDefaultSmallClick, 36)             \
                                                    X(CPDefaultClose, 37) X(CPDefaultError, 38)
// clang-format on
GAME_ENUM(CPEvents, CP_EVENTS)

/// Turns every house-ad step into a design event of the analytics manager.
class CPEventsHandler {
public:
    // Path puts this in front of every name it finds, and its closing colon separates the levels,
    // so the parts are joined without another one.
    static constexpr const char* analyticsTAG = "ZelkCore:CrossPromotion:";
    /// The design event path of `e`; "" for a number outside the table.
    static std::string Path(CPEvents e);
    // Sends nothing when Path answers "", so a number cast from outside the table is harmless
    // here.
    static void Log(CPEvents e);
    // Sends the path exactly as given, without adding the tag; Log passes it a path that already
    // carries one.
    static void LogEvent(const std::string& eventPath);
};

}  // namespace game
