#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace eng {

class World;

/// A scenario: one command per line, run by the game loop as a player would act.
/// Built-ins: wait SECONDS, frames N, log TEXT, expect-log REGEX, quit, # comments. Modules add more.
/// A script's regular expression, compiled; nullopt for text that is not one (or that the library
/// cannot compile safely).
std::optional<std::regex> CompileScriptPattern(const std::string& text);

class ScenarioScript {
public:
    enum class Status { Running, Done, Failed, Quit };
    struct Command {
        std::string name;
        std::vector<std::string> args;
        std::string rest;  // everything after the name, as written
        int line = 0;
    };
    /// A command handler: called every frame while it returns false; true moves to the next line.
    /// `frame` counts the frames this command has run (0 on the first call). Set `error` to fail the run.
    using Handler = std::function<bool(World& world, const Command& cmd, int frame, std::string& error)>;

    static void RegisterCommand(const std::string& name, Handler handler);
    /// A finite number (nan and infinities never end a wait, so they are refused).
    static bool ParseNumber(const std::string& text, float& out);
    /// A finite number of seconds or frames, not negative.
    static bool ParseDuration(const std::string& text, float& out);
    static bool HasCommand(const std::string& name);

    /// Parses a script file; false with `error` naming the file and line for unknown commands, and for a
    /// folder, an unreadable or over-long file, or one without commands. A script ends at its last line.
    bool Load(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, const std::string& name, std::string& error);
    /// Runs the current command for this frame.
    Status Step(World& world, float frameSeconds);
    Status status() const { return _status; }
    const std::string& failure() const { return _failure; }
    /// Log lines seen so far (expect-log reads them). Any thread: SDK threads log too.
    void OnLogLine(const std::string& line);

private:
    static std::map<std::string, Handler>& Commands();
    /// The index of the first log line since the previous expectation that matches `re`, or none.
    std::optional<size_t> FindLineSinceMark(const std::regex& re);
    std::string _name;
    std::vector<Command> _commands;
    size_t _pc = 0;
    int _frame = 0;
    float _elapsed = 0.f;
    Status _status = Status::Running;
    std::string _failure;
    std::mutex _linesMutex;
    std::vector<std::string> _lines;
    size_t _expectFrom = 0;
};

}  // namespace eng
