/*
 * Parses line-based text into commands and runs them one frame at a time against a world. Load
 * reads a file and hands it to LoadText, which checks each name against the built-ins and the
 * shared handler table, so handlers have to be registered before a script that uses them is
 * loaded. Step then walks the commands with _pc, while _frame and _elapsed belong to the current
 * command and go back to zero when the next one starts. Log lines arrive separately through
 * OnLogLine, and the expect commands search them from a mark that a successful expect-log moves
 * forward.
 */
#include "engine/backend/ScenarioScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Far above any real scenario; a longer file is a mistake, not a script.
constexpr size_t kMaxScriptBytes = 1u << 20;

// The standard library's regex compiler reads a back-reference or a repeat count into a long without
// a bound, so a count of many digits overflows it.
bool HasOverlongCount(const std::string& pattern) {
    // Looks for more than nine digits straight after a backslash, an opening brace or a comma,
    // where a back-reference or repeat bound can begin. Nine digits reach at most 999999999, which
    // fits a 32-bit long. Context is ignored, so a literal comma followed by ten digits is refused
    // too.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '\\' && pattern[i] != '{' && pattern[i] != ',') continue;
        size_t digits = 0;
        while (i + 1 + digits < pattern.size() &&
               std::isdigit(static_cast<unsigned char>(pattern[i + 1 + digits])))
            ++digits;
        if (digits > 9) return true;
    }
    return false;
}
}  // namespace

// The digit check has to come before the compile, because the catch only handles std::regex_error
// and an overflow would not arrive as one.
std::optional<std::regex> CompileScriptPattern(const std::string& text) {
    if (HasOverlongCount(text)) return std::nullopt;
    try {
        return std::regex(text);
    } catch (const std::regex_error&) {
        return std::nullopt;
    }
}

// stof stops at the first character it cannot use, so `used` is compared with the whole length:
// "1.5s" gives 1.5 with 3 of 4 characters used and is refused. Text that is no number or is out of
// range throws, and `out` changes only on success.
bool ScenarioScript::ParseNumber(const std::string& text, float& out) {
    try {
        size_t used = 0;
        float v = std::stof(text, &used);
        if (used != text.size() || !std::isfinite(v)) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

bool ScenarioScript::ParseDuration(const std::string& text, float& out) {
    float v = 0.f;
    if (!ParseNumber(text, v) || v < 0.f) return false;
    out = v;
    return true;
}

// The function-local static is built on first use, so registering from another file's static
// initialiser does not depend on initialisation order.
std::map<std::string, ScenarioScript::Handler>& ScenarioScript::Commands() {
    static std::map<std::string, Handler> commands;
    return commands;
}

// Registering a name again replaces its handler. Step tests the built-in names first, so a handler
// registered under one of those is not called.
void ScenarioScript::RegisterCommand(const std::string& name, Handler handler) {
    Commands()[name] = std::move(handler);
}

// This list has to match the names Step handles itself. A built-in missing here is rejected by
// LoadText, and a name listed here without a branch in Step would end in a call to an empty
// handler.
bool ScenarioScript::HasCommand(const std::string& name) {
    static const char* builtins[] = {"wait", "frames", "log", "expect-log", "expect-no-log", "quit"};
    for (auto* b : builtins)
        if (name == b) return true;
    return Commands().count(name) > 0;
}

bool ScenarioScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a script";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the script: " + std::strerror(errno);
        return false;
    }
    // The buffer is one byte larger than the limit, so a file of exactly 1048576 bytes passes,
    // while a longer one fills the extra byte and is refused without being read whole.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = path + ": longer than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    if (!LoadText(text, path, error)) return false;
    // A run with nothing to do would only sit until --seconds, if that was given at all.
    if (_commands.empty()) {
        error = path + ": the script has no commands";
        return false;
    }
    return true;
}

// Text without commands is accepted here, and the first Step then reports Done. Position and
// status are reset only after every line has parsed, so step the script only when this returned
// true.
bool ScenarioScript::LoadText(const std::string& text, const std::string& name, std::string& error) {
    _name = name;
    _commands.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the numbers in error messages match the
        // file.
        number++;
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        Command cmd;
        cmd.line = number;
        size_t space = line.find_first_of(" \t");
        cmd.name = line.substr(0, space);
        if (space != std::string::npos) {
            // The line was trimmed at the end, so another word surely follows this space and the
            // search cannot return npos. For "log a  b", rest keeps "a  b" with both spaces, while
            // args holds "a" and "b".
            cmd.rest = line.substr(line.find_first_not_of(" \t", space));
            std::istringstream words(cmd.rest);
            std::string w;
            while (words >> w)
                cmd.args.push_back(w);
        }
        if (!HasCommand(cmd.name)) {
            error = name + ":" + std::to_string(number) + ": unknown command \"" + cmd.name + "\"";
            return false;
        }
        _commands.push_back(std::move(cmd));
    }
    _pc = 0;
    _frame = 0;
    _elapsed = 0.f;
    _status = Status::Running;
    return true;
}

// Takes the mutex itself, so the caller must not hold it. It returns an index because another
// thread may append a line and move the strings, while indices stay valid in a list that only
// grows.
std::optional<size_t> ScenarioScript::FindLineSinceMark(const std::regex& re) {
    std::lock_guard lock(_linesMutex);
    for (size_t i = _expectFrom; i < _lines.size(); ++i)
        if (std::regex_search(_lines[i], re)) return i;
    return std::nullopt;
}

void ScenarioScript::OnLogLine(const std::string& line) {
    std::lock_guard lock(_linesMutex);
    _lines.push_back(line);
}

// After Done, Failed or Quit, further calls just return that status. The guard caps one call at
// 10000 commands; the status is then still Running and the next call goes on from _pc.
ScenarioScript::Status ScenarioScript::Step(World& world, float frameSeconds) {
    // Commands that finish at once chain within one frame; waiting ones hold the frame.
    for (int guard = 0; guard < 10000 && _status == Status::Running; ++guard) {
        if (_pc >= _commands.size()) {
            _status = Status::Done;
            break;
        }
        const Command& cmd = _commands[_pc];
        auto fail = [&](const std::string& why) {
            _failure = _name + ":" + std::to_string(cmd.line) + ": " + cmd.name + ": " + why;
            _status = Status::Failed;
        };
        bool finished = true;
        if (cmd.name == "wait") {
            float seconds = 0.f;
            if (cmd.args.size() != 1 || !ParseDuration(cmd.args[0], seconds)) {
                fail("expected a number of seconds, not negative");
                break;
            }
            // The frame in which the wait starts adds no time. With frames of 0.1 seconds, "wait
            // 0.2" holds at 0 and 0.1 and finishes on its third call; the small tolerance absorbs
            // float rounding in the sum.
            if (_frame > 0) _elapsed += frameSeconds;
            finished = _elapsed + 1e-6f >= seconds;
        } else if (cmd.name == "frames") {
            float n = 0.f;
            if (cmd.args.size() != 1 || !ParseDuration(cmd.args[0], n)) {
                fail("expected a number of frames, not negative");
                break;
            }
            // "frames 2" holds while _frame is 0 and 1 and finishes on the third call. A fraction
            // rounds up, so 1.5 takes just as long.
            finished = _frame >= n;
        } else if (cmd.name == "log") {
            Log::Info("script: {}", cmd.rest);
        } else if (cmd.name == "expect-log" || cmd.name == "expect-no-log") {
            std::optional<std::regex> re = CompileScriptPattern(cmd.rest);
            if (!re) {
                fail("bad regular expression \"" + cmd.rest + "\"");
                break;
            }
            std::optional<size_t> hit = FindLineSinceMark(*re);
            if (cmd.name == "expect-log") {
                if (!hit) {
                    fail("no log line since the previous expectation matches \"" + cmd.rest + "\"");
                    break;
                }
                // The mark moves past the match, so one line cannot satisfy two expectations and
                // successive ones must match in log order. A hit at index 4 makes the next search
                // start at 5.
                _expectFrom = *hit + 1;
            } else if (hit) {
                // The mark stays where it is.
                std::lock_guard lock(_linesMutex);
                fail("a log line since the previous expectation matches \"" + cmd.rest +
                     "\": " + _lines[*hit]);
                break;
            }
        } else if (cmd.name == "quit") {
            _status = Status::Quit;
            break;
        } else {
            std::string error;
            // A non-empty error fails the run whatever the handler returned, so handlers can
            // return true together with an error.
            finished = Commands()[cmd.name](world, cmd, _frame, error);
            if (!error.empty()) {
                fail(error);
                break;
            }
        }
        if (!finished) {
            _frame++;
            break;
        }
        _pc++;
        _frame = 0;
        _elapsed = 0.f;
    }
    return _status;
}

}  // namespace eng
