/*
 * Maps the save's condition to a sentence for the player and puts it on the toast. An empty
 * sentence is the signal between the two functions that there is nothing to tell.
 */
#include "game/framework/SaveNotice.h"

#include "engine/platform/Preferences.h"
#include "game/framework/Toast.h"

namespace game {

namespace {
// Long enough to read at start-up, while the splash is still up.
constexpr float kNoticeSeconds = 4.f;
}  // namespace

std::string SaveNoticeText(eng::PreferenceStore::Condition condition) {
    using Condition = eng::PreferenceStore::Condition;
    // There is no default case, so a compiler can warn when a new condition has no text; the
    // return after the switch covers a value outside the enumeration.
    switch (condition) {
        case Condition::Saving:
            return {};
        case Condition::Unavailable:
            return "Your save can't be opened: progress won't be saved this time";
        case Condition::DamagedMovedAside:
            return "Your save was damaged and has been set aside: starting fresh";
        case Condition::DamagedKept:
            return "Your save is damaged: progress won't be saved this time";
        case Condition::WritesHeld:
            return "Your save is in use by another program: progress isn't being saved";
    }
    return {};
}

void ShowSaveNotice() {
    std::string text = SaveNoticeText(eng::Preferences::TakeNotice());
    if (text.empty()) return;
    // Without a live toast nothing is shown.
    if (Toast* toast = Toast::current()) toast->Show(text, kNoticeSeconds, false);
}

}  // namespace game
