#pragma once
// LogCapture: collects every message logged while it lives, with its level and exact text.
// Tests read the game's log lines through it. Captures nest: each one sees everything logged
// during its own lifetime. Read a capture on the thread that logs.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"

namespace Engine {

class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Texts(LogLevel level) const;
    // How many entries of this level have exactly this text.
    std::size_t Count(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    // Called by the log for every message; cheap (one atomic load) when nothing captures.
    static void Deliver(LogLevel level, std::string_view text);

    std::vector<Entry> entries_;
};

}  // namespace Engine
