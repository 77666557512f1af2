#pragma once
// The engine log: four levels, a console on stderr, an optional file and the test captures.
// Messages are written exactly as given, byte for byte: the game's log lines are part of its
// behaviour and tests compare them exactly, so nothing here treats a message as a format
// string ("{}" and "%d" come out as written).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Debug: the game's own trace lines (the level number it picks, the support above a broken
// rope, the pause and quit lines). They are kept in the log file and the captures like any
// other, and reach the terminal only when asked for (--verbose): a player or a script reading
// stderr wants the program's own lines, warnings and errors, not the game's chatter.
enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // The console is on by default. When stderr is a terminal, colour tags are shown as
    // colours (warnings yellow, errors red); otherwise the tags are left out and the rest
    // written unchanged. Captures and the log file keep the tags. Turning the console on again
    // looks at stderr afresh.
    static void SetConsoleEnabled(bool on);
    // Debug lines on the console too (off by default).
    static void SetVerbose(bool on);
    // The console and the file print at most kMaxLineLength bytes of a message
    // (engine/log/long_line.h), its middle left out; captures keep it whole.
    // Also appends every message to this file, one line each with time and level, the colour
    // tags kept. An empty path closes the file. A file that cannot be opened is reported as a
    // warning and logging goes on without it. Returns whether the file is open.
    // With `rotateAbove`, a file already larger than that many bytes is first renamed to
    // `<path>.old` (replacing an older one), so a log kept session after session stays small.
    static bool SetFile(const std::filesystem::path& path, std::uintmax_t rotateAbove = 0);
};

// Seconds as the engine's warnings write them ("0.5", "nan", "-1").
std::string SecondsText(double seconds);

}  // namespace Engine
