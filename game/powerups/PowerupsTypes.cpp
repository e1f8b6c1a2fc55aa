/*
 * Fills the type registry with the power-up activities, their parts and their panels, each under a
 * string name. One function does it in a single pass: the minigame and interaction types come
 * first, then the classes of this group, with the names of three enums slotted in between. A base
 * from this list stands above the classes derived from it, and a nested record stands above its
 * owner. A new component needs its header included above and a line in the function.
 */
#include "game/powerups/PowerupsTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/InteractionTypes.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/powerups/BallThrower.h"
#include "game/powerups/BalloonItemType.h"
#include "game/powerups/BalloonMiniGame.h"
#include "game/powerups/BaseBallMiniGame.h"
#include "game/powerups/BowlingArena.h"
#include "game/powerups/BowlingArenaManager.h"
#include "game/powerups/BowlingBall.h"
#include "game/powerups/BowlingHitDetector.h"
#include "game/powerups/BowlingPin.h"
#include "game/powerups/CleanerRobo.h"
#include "game/powerups/CottonCandyCart.h"
#include "game/powerups/Dart.h"
#include "game/powerups/DartAccuracy.h"
#include "game/powerups/FridgeItemType.h"
#include "game/powerups/FridgeRestoking.h"
#include "game/powerups/GarbagePaper.h"
#include "game/powerups/GarbageTossController.h"
#include "game/powerups/HitDetector.h"
#include "game/powerups/InteractableDartboard.h"
#include "game/powerups/ItemBasket.h"
#include "game/powerups/ItemHolder.h"
#include "game/powerups/MassageChair.h"
#include "game/powerups/MissDetector.h"
#include "game/powerups/Owner.h"
#include "game/powerups/PinataMiniGame.h"
#include "game/powerups/PopItem.h"
#include "game/powerups/PunchingBag.h"
#include "game/powerups/Score.h"
#include "game/powerups/Sprint.h"
#include "game/powerups/StockBasket.h"
#include "game/powerups/TableSection.h"
#include "game/powerups/TableTennis.h"
#include "game/powerups/TableTennisManager.h"
#include "game/powerups/Television.h"
#include "game/powerups/TennisBall.h"
#include "game/powerups/TennisBat.h"
#include "game/powerups/TennisBot.h"
#include "game/powerups/TennisRacket.h"
#include "game/powerups/TimingGamePanel.h"
#include "game/powerups/TrophyTick.h"
#include "game/powerups/UI_BalloonGame.h"
#include "game/powerups/UI_BaseBallGame.h"
#include "game/powerups/UI_BowlingArena.h"
#include "game/powerups/UI_Dartboard.h"
#include "game/powerups/UI_FridgeRestocking.h"
#include "game/powerups/UI_PinataSmashing.h"
#include "game/powerups/UI_PunchBag.h"
#include "game/powerups/UI_TableTennis.h"
#include "game/powerups/UI_WhackAToy.h"
#include "game/powerups/WhackAToyGame.h"
#include "game/powerups/WhackHammer.h"
#include "game/powerups/WhackItem.h"
#include "game/powerups/YogaMat.h"

namespace game {

// Each line ties an enum to its list of values. RegisterPowerupsTypes calls the matching names
// function for each of the three, so a fourth enum needs both a line here and a call there.
GAME_ENUM_NAMES(Owner, GAME_OWNER_VALUES)
GAME_ENUM_NAMES(BalloonItemType, GAME_BALLOON_ITEM_TYPE_VALUES)
GAME_ENUM_NAMES(FridgeItemType, GAME_FRIDGE_ITEM_TYPE_VALUES)

void RegisterPowerupsTypes() {
    // The flag is set before any work is done, so a call that comes back in from one of the
    // registrations below returns at once instead of starting over. It is a plain bool, so callers
    // must not race on the first call.
    static bool done = false;
    if (done) return;
    done = true;
    // These two groups go in ahead of this one, so their types are already registered when the
    // power-up classes follow.
    RegisterMinigamesTypes();
    RegisterInteractionTypes();
    auto& r = eng::TypeRegistry::Instance();
    // The first template argument is the class, the second its base, and the string its name in
    // the registry. The string does not follow the C++ name by itself: after a class is renamed,
    // lookups still need the string written here.
    r.Register<WhackAToyGame, eng::Behaviour>("WhackAToyGame");
    r.Register<WhackHammer, eng::Behaviour>("WhackHammer");
    r.Register<WhackItem, eng::Behaviour>("WhackItem");
    r.Register<HitDetector, eng::Behaviour>("HitDetector");
    // A record without a base class, so it takes one template argument. The dotted name keeps it
    // apart from UI_BalloonGame.Results, which would otherwise share the short name Results.
    r.Register<UI_WhackAToy::Results>("UI_WhackAToy.Results");
    r.Register<UI_WhackAToy, eng::Behaviour>("UI_WhackAToy");
    r.Register<PinataMiniGame, eng::Behaviour>("PinataMiniGame");
    // Registered ahead of UI_PinataSmashing and UI_BaseBallGame, which both name it as their base.
    r.Register<TimingGamePanel, eng::Behaviour>("TimingGamePanel");
    r.Register<UI_PinataSmashing, TimingGamePanel>("UI_PinataSmashing");
    r.Register<BallThrower, eng::Behaviour>("BallThrower");
    r.Register<MissDetector, eng::Behaviour>("MissDetector");
    r.Register<BaseBallMiniGame, eng::Behaviour>("BaseBallMiniGame");
    r.Register<UI_BaseBallGame, TimingGamePanel>("UI_BaseBallGame");
    r.Register<PunchingBag, eng::Behaviour>("PunchingBag");
    r.Register<UI_PunchBag, eng::Behaviour>("UI_PunchBag");
    // The one entry based on BaseInteractable. That base is not registered in this list, unlike
    // TimingGamePanel and TennisRacket.
    r.Register<InteractableDartboard, BaseInteractable>("InteractableDartboard");
    r.Register<Dart, eng::Behaviour>("Dart");
    r.Register<UI_Dartboard, eng::Behaviour>("UI_Dartboard");
    r.Register<Score, eng::Behaviour>("Score");
    r.Register<DartAccuracy, eng::Behaviour>("DartAccuracy");
    r.Register<TrophyTick, eng::Behaviour>("TrophyTick");
    RegisterOwnerNames();
    r.Register<TableSection, eng::Behaviour>("TableSection");
    r.Register<TennisBall, eng::Behaviour>("TennisBall");
    // Must stay above TennisBat and TennisBot, which derive from it.
    r.Register<TennisRacket, eng::Behaviour>("TennisRacket");
    r.Register<TennisBat, TennisRacket>("TennisBat");
    r.Register<TennisBot, TennisRacket>("TennisBot");
    r.Register<TableTennis, eng::Behaviour>("TableTennis");
    r.Register<TableTennisManager, eng::Behaviour>("TableTennisManager");
    r.Register<UI_TableTennis, eng::Behaviour>("UI_TableTennis");
    r.Register<Sprint, eng::Behaviour>("Sprint");
    r.Register<CleanerRobo, eng::Behaviour>("CleanerRobo");
    r.Register<CottonCandyCart, eng::Behaviour>("CottonCandyCart");
    r.Register<MassageChair, eng::Behaviour>("MassageChair");
    r.Register<Television, eng::Behaviour>("Television");
    r.Register<YogaMat, eng::Behaviour>("YogaMat");
    r.Register<GarbagePaper, eng::Behaviour>("GarbagePaper");
    r.Register<GarbageTossController, eng::Behaviour>("GarbageTossController");
    // PopItem reflects a BalloonItemType field under the key itemType, so the names of the enum go
    // in before the class that uses them.
    RegisterBalloonItemTypeNames();
    r.Register<PopItem, eng::Behaviour>("PopItem");
    r.Register<ItemHolder, eng::Behaviour>("ItemHolder");
    r.Register<BalloonMiniGame, eng::Behaviour>("BalloonMiniGame");
    r.Register<UI_BalloonGame::Results>("UI_BalloonGame.Results");
    r.Register<UI_BalloonGame, eng::Behaviour>("UI_BalloonGame");
    RegisterFridgeItemTypeNames();
    r.Register<ItemBasket, eng::Behaviour>("ItemBasket");
    r.Register<StockBasket, eng::Behaviour>("StockBasket");
    // The game and its entry are spelled FridgeRestoking, the panel UI_FridgeRestocking. A lookup
    // has to use each spelling exactly as registered.
    r.Register<FridgeRestoking::StockEntry>("FridgeRestoking.StockEntry");
    r.Register<FridgeRestoking, eng::Behaviour>("FridgeRestoking");
    r.Register<UI_FridgeRestocking, eng::Behaviour>("UI_FridgeRestocking");
    // The lane's end volume is not whack-a-toy's HitDetector, so it goes by a name of its own.
    r.Register<bowling::HitDetector, eng::Behaviour>("BowlingArena.HitDetector");
    // The bowling classes from here on go by their short names without the namespace, bowling::Pin
    // as "Pin" for instance, so those names are taken for the whole registry.
    r.Register<bowling::Pin, eng::Behaviour>("Pin");
    r.Register<bowling::BowlingBall, eng::Behaviour>("BowlingBall");
    r.Register<bowling::BowlingArena, eng::Behaviour>("BowlingArena");
    r.Register<bowling::BowlingArenaManager, eng::Behaviour>("BowlingArenaManager");
    r.Register<bowling::UI_BowlingArena, eng::Behaviour>("UI_BowlingArena");
}

}  // namespace game
