#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_TASK_CHARACTER_VALUES(X) \
    X(Baby, 0) X(Dad, 1) X(Son, 2) X(Daughter, 3) X(Mom, 4) X(Guest, 5) X(Player, 6) X(Dog, 7) X(Chores, 8) \
    X(DiningTable, 9) X(Sofa, 10) X(Fire, 11) X(Floor, 12) X(Phone, 13) X(Pet, 14) X(Receptionist, 19) \
    X(Self, 20) X(Student1, 21) X(Student2, 22) X(Student3, 23) X(Student4, 24) X(Student5, 25) \
    X(Student6, 26) X(Principal, 27) X(Teacher, 28) X(NONE, 100)
// clang-format on

/// Who or what takes part in a task: characters, places and roles.
GAME_ENUM(TaskCharacter, GAME_TASK_CHARACTER_VALUES)

}  // namespace game
