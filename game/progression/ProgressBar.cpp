#include "game/progression/ProgressBar.h"

namespace game {

void ProgressBar::SetupProgress(int, int) {}
void ProgressBar::CompleteTask() {}

}  // namespace game
