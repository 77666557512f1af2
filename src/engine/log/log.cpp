#include "engine/log/log.h"

#include <spdlog/details/file_helper.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "engine/log/color_tags.h"
#include "engine/log/log_capture.h"
#include "engine/log/long_line.h"

namespace Engine {
namespace {

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

// stderr, one line per message. The text itself is never decorated with a level or a time:
// what the game logged is what appears. On a terminal the colour tags become colours and
// warnings and errors are tinted so they stand out; elsewhere the tags are left out.
class ConsoleSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    ConsoleSink() { DetectTerminal(); }

    void DetectTerminal() {
#ifdef __EMSCRIPTEN__
        // A page's stderr counts as a terminal there, but it is the browser's console, which
        // shows terminal colour codes as text.
        terminal_.store(false, std::memory_order_relaxed);
#else
        terminal_.store(isatty(STDERR_FILENO) == 1, std::memory_order_relaxed);
#endif
    }
    void SetEnabled(bool on) { enabled_.store(on, std::memory_order_relaxed); }
    bool Enabled() const { return enabled_.load(std::memory_order_relaxed); }
    void SetVerbose(bool on) { verbose_.store(on, std::memory_order_relaxed); }
    // Whether a message of this level reaches the terminal.
    bool Shows(spdlog::level::level_enum level) const {
        return Enabled() &&
               (level != spdlog::level::debug || verbose_.load(std::memory_order_relaxed));
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (!Shows(msg.level)) return;
        const std::string_view text(msg.payload.data(), msg.payload.size());
        std::string line;
        if (terminal_.load(std::memory_order_relaxed)) {
            std::string_view tint;
            if (msg.level == spdlog::level::warn) tint = "\x1b[33m";
            if (msg.level >= spdlog::level::err) tint = "\x1b[31m";
            line += tint;
            line += RenderColorTags(text, true, tint);
            if (!tint.empty()) line += "\x1b[0m";
        } else {
            // Piped or redirected: the tags would show as raw markup, so only their text goes.
            line += RenderColorTags(text, false);
        }
        line += '\n';
        // One write per line, so lines from two threads never interleave mid-line.
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    void flush_() override { std::fflush(stderr); }

private:
    std::atomic<bool> enabled_{true};
    std::atomic<bool> verbose_{false};
    std::atomic<bool> terminal_{false};
};

// The optional log file. It stays in the logger for the whole run and is opened and closed in
// place, because the logger's sink list must not change while another thread logs.
class FileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    FileSink() {
        set_formatter_(
            std::make_unique<spdlog::pattern_formatter>("[%Y-%m-%d %H:%M:%S.%e] [%l] %v"));
    }

    // Returns an error text, or nothing when the file is open (or closed on request).
    std::optional<std::string> Open(const std::filesystem::path& path) {
        std::lock_guard lock(mutex_);
        file_.close();
        open_.store(false, std::memory_order_relaxed);
        if (path.empty()) return std::nullopt;
        try {
            // Appends: an earlier run's log is never thrown away.
            file_.open(path.string(), false);
        } catch (const spdlog::spdlog_ex& e) {
            return std::string(e.what());
        }
        open_.store(true, std::memory_order_relaxed);
        return std::nullopt;
    }
    bool IsOpen() const { return open_.load(std::memory_order_relaxed); }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (!IsOpen()) return;
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        file_.write(formatted);
        // Flushed line by line: the file is read most after a crash.
        file_.flush();
    }
    void flush_() override {
        if (IsOpen()) file_.flush();
    }

private:
    spdlog::details::file_helper file_;
    std::atomic<bool> open_{false};
};

struct LogState {
    std::shared_ptr<ConsoleSink> console = std::make_shared<ConsoleSink>();
    std::shared_ptr<FileSink> file = std::make_shared<FileSink>();
    // Not put in spdlog's global registry: nothing else should find or replace our logger.
    spdlog::logger logger{"engine", {console, file}};

    LogState() {
        logger.set_level(spdlog::level::trace);
        logger.flush_on(spdlog::level::off);
    }
};

// Never destroyed, so messages logged from other static destructors still go somewhere.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

}  // namespace

void Log::Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogCapture::Deliver(level, message);
    LogState& s = State();
    const spdlog::level::level_enum spd = ToSpdlog(level);
    // Silenced runs (simulations, tests) skip spdlog entirely.
    if (!s.console->Shows(spd) && !s.file->IsOpen()) return;
    const std::string line = ElideLongLine(message);
    // The non-template overload takes the text as the payload; nothing formats it.
    s.logger.log(spdlog::source_loc{}, spd, spdlog::string_view_t(line.data(), line.size()));
}

void Log::SetVerbose(bool on) {
    State().console->SetVerbose(on);
}

void Log::SetConsoleEnabled(bool on) {
    LogState& s = State();
    if (on) s.console->DetectTerminal();
    s.console->SetEnabled(on);
}

bool Log::SetFile(const std::filesystem::path& path, std::uintmax_t rotateAbove) {
    std::error_code ec;
    if (rotateAbove > 0 && !path.empty() && std::filesystem::is_regular_file(path, ec) &&
        std::filesystem::file_size(path, ec) > rotateAbove && !ec) {
        std::filesystem::path old = path;
        old += ".old";
        std::filesystem::rename(path, old, ec);
    }
    if (auto error = State().file->Open(path)) {
        Warning("log file " + path.string() + ": cannot be opened (" + *error +
                "); logging goes on without it");
        return false;
    }
    return !path.empty();
}

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace Engine
