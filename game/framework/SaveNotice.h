#pragma once

#include <string>

#include "engine/platform/PreferenceStore.h"

namespace game {

/// What the player is told about the save's condition; empty when saving works.
std::string SaveNoticeText(eng::PreferenceStore::Condition condition);

/// Tells the player once, on the toast, that this session is not saved, that writes are held by a lock,
/// or that a damaged save was replaced. Does nothing when saving works or the player was already told.
void ShowSaveNotice();

}  // namespace game
