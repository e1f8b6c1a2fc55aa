#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// The numbers are stored and compared: keep them as they are.
// clang-format off
#define GAME_UNLOCK_TYPE_VALUES(X) X(Free, 0) X(Coin, 1) X(Ad, 2) X(ComingSoon, 3)
#define GAME_CATEGORY_TYPE_VALUES(X) \
    X(NONE, 0) X(Hair, 1) X(Nails, 2) X(Watches, 3) X(Rings, 4) X(Hat, 5) X(Clothes, 6) X(Glasses, 7) \
    X(Skin, 8) X(Pets, 9) X(All, 10)
#define GAME_CHARACTER_TYPE_VALUES(X) \
    X(Teacher, 0) X(Baby, 1) X(Dad, 2) X(Pet, 3) X(Son, 4) X(Daughter, 5) X(Husband, 6)
#define GAME_CUSTOMIZATION_CHARACTER_VALUES(X) \
    X(Baby, 0) X(Mom, 1) X(Pet, 2) X(Daughter, 3) X(Son, 4) X(Dad, 5)
#define GAME_CUSTOMIZATION_ITEMS_VALUES(X) \
    X(Default, 0) X(Nail_Blue, 1) X(Nail_Pink, 2) X(Nail_Red, 3) X(Nail_Green, 4) X(Ring_Diamond, 5) \
    X(Ring_Heart, 6) X(Costume_Pink, 7) X(Costume_Dark, 8) X(Watch_Blue, 9) X(Watch_Brown, 10) \
    X(Watch_Skin, 11) X(Baby_Hair_Black, 12) X(Baby_Hair_Orange, 13) X(Baby_Hair_Yellow, 14) \
    X(Baby_Glasses_Dollar, 15) X(Baby_Glasses_Heart, 16) X(Baby_Hat_Pink, 17) X(Baby_Hat_Stripped, 18) \
    X(Baby_Costume_Cowboy, 19) X(ComingSoon, 20) X(CowBoyHat, 21) X(Mom_Santa, 30) X(Teacher_Purple, 31) \
    X(DaughterBlack, 41) X(DaughterChristmas, 42) X(FatherChristmas, 51) X(Son1, 61) X(Son2, 62) \
    X(BabyCostume1, 71) X(BabySanta, 72) X(DogA, 101) X(DogB, 102) X(CatA, 103) X(Pig, 104) X(TigerA, 105) \
    X(WolfA, 106) X(ChickA, 107) X(RingPink, 120) X(RingWhite, 121) X(RingRed, 122) X(WatchBrown, 123) \
    X(WatchBlue, 124) X(WatchPink, 125) X(Skin_Yellow, 126) X(Skin_Green, 127) X(Skin_LightBrown, 128) \
    X(Knitted_Bracelet, 129) X(Glove_Pink, 130) X(Skin_Floral, 131) X(Skin_BlacknWhite, 132) X(Skin_Red, 133) \
    X(Skin_Brown, 134) X(WatchPink2, 135) X(WatchRect, 136)
// clang-format on

/// How a customisation item is obtained.
GAME_ENUM(UnlockType, GAME_UNLOCK_TYPE_VALUES)
/// A tab of the customisation panel; NONE marks an empty slot.
GAME_ENUM(CategoryType, GAME_CATEGORY_TYPE_VALUES)
/// The kind of a character asset.
GAME_ENUM(CharacterType, GAME_CHARACTER_TYPE_VALUES)
/// A character another feature opens the customisation panel at.
GAME_ENUM(CustomizationCharacter, GAME_CUSTOMIZATION_CHARACTER_VALUES)
/// An item's kind: its name goes into analytics events and keys the appearance mappings.
GAME_ENUM(CustomizationItems, GAME_CUSTOMIZATION_ITEMS_VALUES)

}  // namespace game
