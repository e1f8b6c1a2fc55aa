/*
 * Picks the window's own options out of the list of name and value pairs and leaves the others
 * there in their order.
 */
#include <charconv>

#include "engine/backend/desktop/DesktopBackend.h"

namespace eng {

bool ParseDesktopOptions(std::vector<std::pair<std::string, std::string>>& extra, DesktopOptions& options,
                         std::string& error) {
    for (auto it = extra.begin(); it != extra.end();) {
        const auto& [name, value] = *it;
        if (name == "--screenshot") {
            if (value.empty()) return error = "--screenshot needs a file name", false;
            options.screenshotPath = value;
        } else if (name == "--frames") {
            int n = 0;
            auto r = std::from_chars(value.data(), value.data() + value.size(), n);
            // The parse must use the whole text: "12x" stops at the x and is refused, as are "0",
            // "-3" and numbers too large for an int.
            if (value.empty() || r.ec != std::errc() || r.ptr != value.data() + value.size() || n <= 0)
                return error = "--frames needs a positive whole number", false;
            options.frames = n;
        } else {
            ++it;
            continue;
        }
        // Erasing returns the next entry, so only entries that are kept advance the iterator.
        it = extra.erase(it);
    }
    // A screenshot with no frame count still has to be taken at some point.
    if (!options.screenshotPath.empty() && options.frames == 0) options.frames = 1;
    return true;
}

}  // namespace eng
