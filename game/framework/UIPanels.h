#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_UI_PANELS_VALUES(X) \
    X(UI_LevelComplete, 0) X(UI_LevelFail, 1) X(UI_PausePanel, 2) X(UI_SettingsPanel, 3) X(UI_RelaxPanel, 4) \
    X(UI_DailyRewards, 5) X(UI_MobilePhone, 6) X(UI_TestCheck, 7) X(UI_Customization, 8) X(UI_Livestream, 9) \
    X(UI_Shop, 10) X(UI_Dartboard, 12) X(UI_Popup_QuickTask, 13) X(UI_Popup_SpecialDeals, 14) \
    X(UI_Popup_SpecialOutfits, 15) X(UI_PunchBag, 16) X(UI_BuildMode, 17) X(UI_SelfieMode, 19) X(UI_Piano, 20) \
    X(UI_BalloonGame, 21) X(UI_WhackAToy, 22) X(UI_Popup_RateUs, 23) X(UI_Popup_Recommended, 24) \
    X(UI_FruitsPlucking, 25) X(UI_FridgeRestocking, 26) X(UI_BaseBallGame, 27) X(UI_PaperPlane, 28) \
    X(UI_PinataSmashing, 29) X(UI_BowlingArena, 30) X(UI_TableTennis, 31) X(UI_XpRoad, 32) X(UI_Test_QNA, 33) \
    X(UI_DrawNCheck, 34) X(UI_PaperDistribution, 35) X(UI_CheatCatch, 36) X(UI_PencilSharp, 37) \
    X(UI_EraseBoard, 38) X(UI_ScienceLab, 39) X(UI_CheatingNotes, 40) X(UI_BooksOrganization, 41) \
    X(UI_PaperSorting, 42) X(UI_BrushSorting, 43) X(UI_JigsawPuzzle, 44) X(UI_PaperShredding, 45) \
    X(UI_InternetConnectivity, 46) X(UI_PopupWhack, 47) X(UI_PopupSpinWheel, 48) X(UI_HallMonitor, 49) \
    X(UI_NoisePatrol, 50) X(UI_EmergencyNursing, 51) X(UI_EmergencyTask, 52) X(UI_CompletionBanner, 53) \
    X(UI_TrashCollector, 54) X(UI_EmergencyTaskPopUp, 55) X(UI_TutorialCustomization, 56) X(UI_PetWashing, 57) \
    X(UI_IdleInteractions, 58)
// clang-format on

/// Panel identifiers; each value's name is the name of its template in the resources folder.
GAME_ENUM(UIPanels, GAME_UI_PANELS_VALUES)

// clang-format off
#define GAME_CANVAS_TYPE_VALUES(X) X(ScreenSpace, 0) X(Overlay, 1)
// clang-format on

/// The two canvases panels open on; Overlay draws above ScreenSpace.
GAME_ENUM(CanvasType, GAME_CANVAS_TYPE_VALUES)

/// The name of `panel`'s template, or null with a log line when the resources hold none.
const char* FindPanelTemplate(UIPanels panel);

}  // namespace game
