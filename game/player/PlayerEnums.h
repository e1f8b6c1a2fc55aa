#pragma once

#include "game/framework/GameEnum.h"

namespace game {

#define GAME_JOYSTICK_MODE(X) X(Fixed, 0) X(FixedFloating, 1) X(Float, 2) X(Dynamic, 3)
/// How the on-screen stick's ring is placed.
GAME_ENUM(JoystickMode, GAME_JOYSTICK_MODE)

#define GAME_BUTTON_MODE(X) X(SingleTap, 0) X(Toggle, 1) X(PressAndRelease, 2)
/// Which events an on-screen button fires on press and release.
GAME_ENUM(ButtonMode, GAME_BUTTON_MODE)

#define GAME_TOUCH_DETECT_MODE(X) X(FirstTouch, 0) X(LastTouch, 1) X(All, 2)
/// Which of the admitted fingers turn the view.
GAME_ENUM(TouchDetectMode, GAME_TOUCH_DETECT_MODE)

}  // namespace game
