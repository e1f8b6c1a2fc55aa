/*
 * Turns script commands into simulated touches, keys and stick moves, and advances them once per
 * input frame. RegisterScenarioCommands installs the handlers; most of them start an action on the
 * world's PointerSimulator in their first frame and hold the script until it is no longer busy.
 * Feed ticks that simulator, and FeedFrame wraps the tick in the begin and commit steps of the
 * shared input state. The two expect commands only query the simulator and finish at once.
 */
#include "engine/backend/SimulatedInput.h"

#include <regex>

#include "engine/backend/ScenarioScript.h"
#include "engine/input/InputState.h"

namespace eng {

// Does nothing when TrySystem finds no SimulatedInput, so a front end can call this each frame
// without checking for one.
void SimulatedInput::Feed(World& world, float deltaSeconds) {
    if (auto* s = world.TrySystem<SimulatedInput>()) s->_sim.Tick(deltaSeconds);
}

// Opens and commits a frame of its own, so a caller that already puts its input between BeginFrame
// and Commit has to use Feed instead.
void SimulatedInput::FeedFrame(World& world, float deltaSeconds) {
    InputState& in = InputState::Instance();
    in.BeginFrame(deltaSeconds);
    Feed(world, deltaSeconds);
    in.Commit();
}

namespace {

using Command = ScenarioScript::Command;

bool Number(const std::string& text, float& out) {
    return ScenarioScript::ParseNumber(text, out);
}

/// Parses `count` numbers from the arguments starting at `first`, the last a duration when
/// `lastIsSeconds`; sets `error` when they are not there.
bool Numbers(const Command& c, size_t first, size_t count, float* out, std::string& error,
             bool lastIsSeconds = false) {
    // The count must match exactly, so surplus words are refused as well as missing ones. `out`
    // needs room for `count` values and may be partly written when a later argument fails.
    if (c.args.size() != first + count) {
        error = "expected " + std::to_string(first + count) + " arguments";
        return false;
    }
    for (size_t i = 0; i < count; ++i)
        if (!Number(c.args[first + i], out[i])) {
            error = "\"" + c.args[first + i] + "\" is not a number";
            return false;
        }
    // Other values may be negative, as stick directions can be; only the duration in the last
    // place is checked.
    if (lastIsSeconds && out[count - 1] < 0.f) {
        error = "seconds must not be negative";
        return false;
    }
    return true;
}

PointerSimulator& Sim(World& w) {
    return w.System<SimulatedInput>().simulator();
}

/// Starts an action on the first frame, then waits until the simulated player is idle again.
template <class Start>
ScenarioScript::Handler Action(Start start) {
    // The handler keeps its own copy of `start` because it outlives the registration call. When
    // `start` refuses, returning true is fine, since Step looks at the error first. A started
    // action returns false on frame 0, so busy() is first asked one frame later and even a very
    // short action takes two calls.
    return [start](World& w, const Command& c, int frame, std::string& error) {
        if (frame == 0) {
            if (!start(w, c, error)) return true;
            return false;
        }
        return !Sim(w).busy();
    };
}

}  // namespace

// Call this before loading a script that uses these commands, since LoadText refuses unknown
// names. Calling it again only replaces the handlers.
void SimulatedInput::RegisterScenarioCommands() {
    ScenarioScript::RegisterCommand(
        "press", Action([](World& w, const Command& c, std::string& e) { return Sim(w).Press(c.rest, &e); }));
    // This and "up" do not go through Action, so the script moves on in the same frame and can run
    // waits or checks between the two. The result is dropped because Step judges the command by
    // its error text.
    ScenarioScript::RegisterCommand("down", [](World& w, const Command& c, int, std::string& e) {
        Sim(w).Down(c.rest, &e);
        return true;
    });
    ScenarioScript::RegisterCommand("up", [](World& w, const Command& c, int, std::string& e) {
        Sim(w).Up(c.rest, &e);
        return true;
    });
    ScenarioScript::RegisterCommand("tap", Action([](World& w, const Command& c, std::string& e) {
                                        float v[2];
                                        if (!Numbers(c, 0, 2, v, e)) return false;
                                        Sim(w).Tap({v[0], v[1]});
                                        return true;
                                    }));
    // The arguments are start x and y, end x and y, then seconds: "drag 100 200 300 200 0.5" goes
    // from (100, 200) to (300, 200) with 0.5 as the duration.
    ScenarioScript::RegisterCommand("drag", Action([](World& w, const Command& c, std::string& e) {
                                        float v[5];
                                        if (!Numbers(c, 0, 5, v, e, true)) return false;
                                        Sim(w).Drag({v[0], v[1]}, {v[2], v[3]}, v[4]);
                                        return true;
                                    }));
    ScenarioScript::RegisterCommand(
        "hold", Action([](World& w, const Command& c, std::string& e) {
            float s;
            if (c.args.size() < 2 || !ScenarioScript::ParseDuration(c.args.back(), s)) {
                e = "expected PATH SECONDS";
                return false;
            }
            // The path is cut at the last space and not taken from args, so it may contain spaces
            // itself: "hold Menu/Play Button 1.5" gives the path "Menu/Play Button" and 1.5
            // seconds.
            std::string path = c.rest.substr(0, c.rest.rfind(' '));
            return Sim(w).Hold(path, s, &e);
        }));
    ScenarioScript::RegisterCommand(
        "key", Action([](World& w, const Command& c, std::string& e) {
            // Stays 0 when the script gives no seconds, and Key receives that 0.
            float s = 0.f;
            if (c.args.empty() || c.args.size() > 2 ||
                (c.args.size() == 2 && !ScenarioScript::ParseDuration(c.args[1], s))) {
                e = "expected NAME [SECONDS]";
                return false;
            }
            return Sim(w).Key(c.args[0], s, &e);
        }));
    ScenarioScript::RegisterCommand("axis", Action([](World& w, const Command& c, std::string& e) {
                                        float v[3];
                                        if (!Numbers(c, 0, 3, v, e, true)) return false;
                                        Sim(w).Axis({v[0], v[1]}, v[2]);
                                        return true;
                                    }));
    ScenarioScript::RegisterCommand("touch-look", Action([](World& w, const Command& c, std::string& e) {
                                        float v[3];
                                        if (!Numbers(c, 0, 3, v, e, true)) return false;
                                        Sim(w).TouchLook({v[0], v[1]}, v[2]);
                                        return true;
                                    }));
    ScenarioScript::RegisterCommand("expect-text", [](World& w, const Command& c, int, std::string& e) {
        if (c.args.size() < 2) {
            e = "expected PATH REGEX";
            return true;
        }
        const std::string& path = c.args[0];
        // The pattern comes from the raw text to keep its inner spaces, which joining args would
        // lose. The path is a single word here: "expect-text Hud/Score Best: 10" splits into
        // "Hud/Score" and "Best: 10".
        std::string pattern = c.rest.substr(c.rest.find(path) + path.size());
        pattern.erase(0, pattern.find_first_not_of(' '));
        auto text = Sim(w).TextOf(path);
        if (!text) {
            e = "no text at \"" + path + "\"";
            return true;
        }
        // The search accepts a match anywhere in the text, so "1" matches "10"; a script that
        // means the whole text has to anchor its pattern with ^ and $.
        std::optional<std::regex> re = CompileScriptPattern(pattern);
        if (!re)
            e = "bad regular expression \"" + pattern + "\"";
        else if (!std::regex_search(*text, *re))
            e = "text of \"" + path + "\" is \"" + *text + "\", which does not match \"" + pattern + "\"";
        return true;
    });
    // Checks once, in the frame it is reached, so a state that changes later needs a wait before
    // it. Exactly two words are expected, so the path cannot contain spaces.
    ScenarioScript::RegisterCommand("expect-active", [](World& w, const Command& c, int, std::string& e) {
        if (c.args.size() != 2 || (c.args[1] != "true" && c.args[1] != "false")) {
            e = "expected PATH true|false";
            return true;
        }
        auto active = Sim(w).ActiveOf(c.args[0]);
        if (!active)
            e = "no object at \"" + c.args[0] + "\"";
        else if (*active != (c.args[1] == "true"))
            e = "\"" + c.args[0] + "\" is " + (*active ? "active" : "inactive");
        return true;
    });
}

}  // namespace eng
