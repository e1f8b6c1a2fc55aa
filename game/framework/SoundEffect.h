#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_SOUND_EFFECT_VALUES(X) \
    X(UI_Click, 0) X(ItemPick, 1) X(NewTask, 2) X(TaskDone, 3) X(ActionPerformed, 4) X(GemsCollect, 5) \
    X(LevelComplete, 6) X(GemsButtonClick, 7) X(CoffeeMachine, 8) X(Drink, 9) X(DoorOpen, 10) X(DoorClose, 11) \
    X(RelaxUI, 12) X(ItemDrop, 13) X(BabyGiggle, 14) X(BabyGiggle2, 15) X(BabyGiggle3, 16) X(ReminderBell, 17) \
    X(PhoneDial, 18) X(OvenBeep, 19) X(OvenBell, 20) X(SwitchToggle, 21) X(TableScrub, 22) X(Spray, 23) \
    X(WaterSplash, 24) X(Swoosh, 25) X(PowderShake, 26) X(Doorbell, 27) X(Juicer, 28) X(Purchase, 29) \
    X(BallScore, 30) X(Frying, 31) X(PourWater, 32) X(Shovel, 33) X(Gears, 34) X(Notification, 35) \
    X(Perfect, 36) X(SoftHit, 37) X(Dog, 38) X(Camera, 39) X(Fill, 40) X(CookieCrunch, 41) X(LaserGun, 42) \
    X(Success3, 43) X(Success1, 44) X(XpLevelUp, 45) X(Click, 46) X(SchoolBell, 47) X(Success2, 48) \
    X(ItemUnlock, 200) X(WrongTap, 201) X(Hint, 202) X(Fire, 203) X(Surprise_M, 204) X(Surprise_F, 205) \
    X(Locker_Open, 206) X(Locker_Close, 207) X(Whistle, 208) X(Bomb, 209) X(SmallError, 210) X(PaperFlip, 211) \
    X(CrowdCheer, 212) X(Write, 213) X(Shredder, 214) X(TapWater, 215) X(ToiletFlush, 216) X(PopupOpen, 217) \
    X(SpecialOffer, 218) X(Spinwheel, 219) X(WhackAToy, 220) X(LootBox, 221) X(EmergencyTask, 222) \
    X(Ping1, 223) X(Ping2, 224) X(Poof, 225) X(Laugh1, 227) X(Laugh2, 228) X(Quack, 229) X(None, 999)
// clang-format on

/// One-shot sound effects; the gaps are stored numbers.
GAME_ENUM(SoundEffect, GAME_SOUND_EFFECT_VALUES)

}  // namespace game
