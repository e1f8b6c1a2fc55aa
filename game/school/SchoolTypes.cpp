/*
 * Registers the school activities' types with the engine's type registry, under names written as
 * strings. One function does it all: it runs the interaction and progression registrations first,
 * then adds the school's components, panels and plain data types, each with its base class where
 * one is named. Enum names are registered along the way by separate calls. A static flag makes
 * repeated calls harmless, so any code that depends on these types can call it first.
 */
#include "game/school/SchoolTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/interaction/InteractionTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/school/BookDrag.h"
#include "game/school/CheatingNote.h"
#include "game/school/DrawTestData.h"
#include "game/school/DrawingArea.h"
#include "game/school/EraseController.h"
#include "game/school/GlassInjury.h"
#include "game/school/HorizontalLayout3D.h"
#include "game/school/InjuryStitching.h"
#include "game/school/InspectionData.h"
#include "game/school/InspectionItem.h"
#include "game/school/InteractableBooksOrganizer.h"
#include "game/school/InteractableBrushSort.h"
#include "game/school/InteractableCheatCatch.h"
#include "game/school/InteractableDrawTest.h"
#include "game/school/InteractableEraser.h"
#include "game/school/InteractableHallMonitor.h"
#include "game/school/InteractableJigsaw.h"
#include "game/school/InteractableNursing.h"
#include "game/school/InteractablePaperShredder.h"
#include "game/school/InteractablePaperSort.h"
#include "game/school/InteractablePencilSharpNew.h"
#include "game/school/InteractablePencilSharpOld.h"
#include "game/school/InteractableQNATest.h"
#include "game/school/InteractableRoomInspection.h"
#include "game/school/InteractableScienceLab.h"
#include "game/school/InteractableTrashCollector.h"
#include "game/school/JigsawBlock.h"
#include "game/school/NoisePatrol.h"
#include "game/school/OverlayMask.h"
#include "game/school/PaperDistribution.h"
#include "game/school/QNA_Data.h"
#include "game/school/ShreddingPaper.h"
#include "game/school/SortingBrush.h"
#include "game/school/SortingPaper.h"
#include "game/school/SprayInjury.h"
#include "game/school/StitchingArea.h"
#include "game/school/TextureDetection.h"
#include "game/school/UI_BooksOrganization.h"
#include "game/school/UI_BrushSorting.h"
#include "game/school/UI_CheatCatch.h"
#include "game/school/UI_CheatingNotes.h"
#include "game/school/UI_DrawNCheck.h"
#include "game/school/UI_EmergencyNursing.h"
#include "game/school/UI_EraseBoard.h"
#include "game/school/UI_HallMonitor.h"
#include "game/school/UI_JigsawPuzzle.h"
#include "game/school/UI_NoisePatrol.h"
#include "game/school/UI_PaperDistribution.h"
#include "game/school/UI_PaperShredding.h"
#include "game/school/UI_PaperSorting.h"
#include "game/school/UI_PencilSharp.h"
#include "game/school/UI_PuzzleProgress.h"
#include "game/school/UI_ScienceLab.h"
#include "game/school/UI_Test_QNA.h"
#include "game/school/UI_TrashCollector.h"

namespace game {

// Each enum named in this block has a matching Register...Names call in the function below. An
// enum added here needs its call there too, or its names are never registered by this function.
GAME_ENUM_NAMES(StatementType, GAME_STATEMENT_TYPE_VALUES)
GAME_ENUM_NAMES(DrawState, GAME_DRAW_STATE_VALUES)
GAME_ENUM_NAMES(LayoutAxis, GAME_LAYOUT_AXIS_VALUES)
GAME_ENUM_NAMES(LayoutAlignment, GAME_LAYOUT_ALIGNMENT_VALUES)
GAME_ENUM_NAMES(LayoutSortMode, GAME_LAYOUT_SORT_MODE_VALUES)
GAME_ENUM_NAMES(PencilColor, GAME_PENCIL_COLOR_VALUES)
GAME_ENUM_NAMES(CState, GAME_SHARPENER_STATE_VALUES)

void RegisterSchoolTypes() {
    // The flag is set before any work is done, so a nested call made during registration returns
    // at once instead of starting over. It is a plain bool without a lock, so the first call has
    // to be made from one thread.
    static bool done = false;
    if (done) return;
    done = true;
    // BaseInteractable is named as a base many times below but is not registered in this function,
    // so these two calls stay ahead of the school's own types.
    RegisterInteractionTypes();
    RegisterProgressionTypes();
    auto& r = eng::TypeRegistry::Instance();
    // A nested type is registered under its outer class's name, a dot and its own name. The
    // strings are written by hand, so renaming a class in code leaves its registered name
    // unchanged.
    r.Register<EraseController::BoardTextureMapping>("EraseController.BoardTextureMapping");
    r.Register<EraseController, eng::Behaviour>("EraseController");
    r.Register<TextureDetection, eng::Behaviour>("TextureDetection");
    r.Register<InteractableEraser, BaseInteractable>("InteractableEraser");
    r.Register<UI_EraseBoard, eng::Behaviour>("UI_EraseBoard");
    // Statement has a field of this enum with a default value, so the enum's names are registered
    // just before the struct that uses them.
    RegisterStatementTypeNames();
    r.Register<Statement>("Statement");
    // Plain data types are registered without a base argument. QNA_Data is one of them although it
    // derives from eng::DataAsset.
    r.Register<QNA_Data>("QNA_Data");
    r.Register<OverlayMask, eng::Behaviour>("OverlayMask");
    r.Register<InteractableQNATest, BaseInteractable>("InteractableQNATest");
    r.Register<UI_Test_QNA, eng::Behaviour>("UI_Test_QNA");
    r.Register<UI_CheatCatch, eng::Behaviour>("UI_CheatCatch");
    r.Register<InteractableCheatCatch, BaseInteractable>("InteractableCheatCatch");
    r.Register<InspectionItemData>("InspectionItemData");
    r.Register<InspectionData>("InspectionData");
    r.Register<InspectionItem, eng::Behaviour>("InspectionItem");
    r.Register<InteractableHallMonitor, BaseInteractable>("InteractableHallMonitor");
    r.Register<UI_HallMonitor, eng::Behaviour>("UI_HallMonitor");
    RegisterDrawStateNames();
    r.Register<DrawTest>("DrawTest");
    r.Register<DrawTestData>("DrawTestData");
    r.Register<DrawingArea, eng::Behaviour>("DrawingArea");
    r.Register<UI_DrawNCheck, eng::Behaviour>("UI_DrawNCheck");
    r.Register<InteractableDrawTest, BaseInteractable>("InteractableDrawTest");
    r.Register<UI_PaperDistribution, eng::Behaviour>("UI_PaperDistribution");
    // The second template argument is the base: the interactable duties name BaseInteractable,
    // while most panels and scene pieces name eng::Behaviour directly.
    r.Register<PaperDistribution, BaseInteractable>("PaperDistribution");
    r.Register<UI_EmergencyNursing, eng::Behaviour>("UI_EmergencyNursing");
    r.Register<InteractableNursing::InjuryPrefab>("InteractableNursing.InjuryPrefab");
    r.Register<InteractableNursing, BaseInteractable>("InteractableNursing");
    r.Register<GlassInjury, eng::Behaviour>("GlassInjury");
    r.Register<Stitch>("Stitch");
    r.Register<InjuryStitching, eng::Behaviour>("InjuryStitching");
    r.Register<StitchingArea, eng::Behaviour>("StitchingArea");
    r.Register<SprayInjury, eng::Behaviour>("SprayInjury");
    // The shared progress panel is registered ahead of the panels that name it as their base.
    // Three follow at once, and the book and shredding panels come further down; a new panel built
    // on it belongs after this line.
    r.Register<UI_PuzzleProgress, eng::Behaviour>("UI_PuzzleProgress");
    r.Register<UI_BrushSorting, UI_PuzzleProgress>("UI_BrushSorting");
    r.Register<UI_JigsawPuzzle, UI_PuzzleProgress>("UI_JigsawPuzzle");
    r.Register<UI_PaperSorting, UI_PuzzleProgress>("UI_PaperSorting");
    r.Register<SortingBrush, eng::Behaviour>("SortingBrush");
    r.Register<InteractableBrushSort, BaseInteractable>("InteractableBrushSort");
    r.Register<JigsawBlock, eng::Behaviour>("JigsawBlock");
    r.Register<InteractableJigsaw, BaseInteractable>("InteractableJigsaw");
    r.Register<SortingPaper, eng::Behaviour>("SortingPaper");
    r.Register<InteractablePaperSort, BaseInteractable>("InteractablePaperSort");
    r.Register<UI_TrashCollector, eng::Behaviour>("UI_TrashCollector");
    r.Register<InteractableTrashCollector, BaseInteractable>("InteractableTrashCollector");
    r.Register<NoisePatrolData>("NoisePatrolData");
    r.Register<UI_NoisePatrol, eng::Behaviour>("UI_NoisePatrol");
    r.Register<NoisePatrol, BaseInteractable>("NoisePatrol");
    r.Register<CheatingNote, eng::Behaviour>("CheatingNote");
    r.Register<UI_CheatingNotes, eng::Behaviour>("UI_CheatingNotes");
    r.Register<InteractableRoomInspection, BaseInteractable>("InteractableRoomInspection");
    r.Register<UI_ScienceLab, eng::Behaviour>("UI_ScienceLab");
    r.Register<InteractableScienceLab, BaseInteractable>("InteractableScienceLab");
    // These five calls cover the remaining enums of the block above, and they run before the
    // layout, book and sharpener types are registered.
    RegisterLayoutAxisNames();
    RegisterLayoutAlignmentNames();
    RegisterLayoutSortModeNames();
    RegisterPencilColorNames();
    RegisterCStateNames();
    r.Register<HorizontalLayout3D, eng::Behaviour>("HorizontalLayout3D");
    r.Register<BookDrag, eng::Behaviour>("BookDrag");
    // This panel names UI_PuzzleProgress as its base, not eng::Behaviour, as does the shredding
    // panel below.
    r.Register<UI_BooksOrganization, UI_PuzzleProgress>("UI_BooksOrganization");
    r.Register<InteractableBooksOrganizer, BaseInteractable>("InteractableBooksOrganizer");
    r.Register<UI_PaperShredding, UI_PuzzleProgress>("UI_PaperShredding");
    r.Register<InteractablePaperShredder, BaseInteractable>("InteractablePaperShredder");
    r.Register<ShreddingPaper, eng::Behaviour>("ShreddingPaper");
    r.Register<UI_PencilSharp, eng::Behaviour>("UI_PencilSharp");
    // Both sharpeners have a nested struct called PencilData. The outer class's name in the string
    // keeps the two apart; under the bare name they would collide.
    r.Register<InteractablePencilSharpNew::PencilData>("InteractablePencilSharpNew.PencilData");
    r.Register<InteractablePencilSharpNew, BaseInteractable>("InteractablePencilSharpNew");
    r.Register<InteractablePencilSharpOld::PencilData>("InteractablePencilSharpOld.PencilData");
    r.Register<InteractablePencilSharpOld, BaseInteractable>("InteractablePencilSharpOld");
}

}  // namespace game
