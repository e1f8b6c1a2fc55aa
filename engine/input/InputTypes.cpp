/*
 * Makes the input enumerations known to reflection by name and number; the static flag is set
 * before registering, so a repeated call returns at once.
 */
#include "engine/input/InputTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace eng {

void RegisterInputTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreTypes();
    RegisterEnum<KeyCode>("KeyCode", KeyCodeNames());
    RegisterEnum<TouchPhase>("TouchPhase",
                             {{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}});
}

}  // namespace eng
