#pragma once
// The engine log: three levels, a console on stderr, an optional file and the test captures.
// Messages are written exactly as given, byte for byte: the game's log lines are part of its
// behaviour and tests compare them exactly, so nothing here treats a message as a format
// string ("{}" and "%d" come out as written).

#include <filesystem>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // The console is on by default. When stderr is a terminal, colour tags are shown as
    // colours (warnings yellow, errors red); otherwise the tags are left out and the rest
    // written unchanged. Captures and the log file keep the tags. Turning the console on again
    // looks at stderr afresh.
    static void SetConsoleEnabled(bool on);
    // Also appends every message to this file, one line each with time and level, the colour
    // tags kept. An empty path closes the file. A file that cannot be opened is reported as a
    // warning and logging goes on without it. Returns whether the file is open.
    static bool SetFile(const std::filesystem::path& path);
};

}  // namespace Engine
