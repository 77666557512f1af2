/*
 * Keeps one process-wide list of the live captures and copies each delivered message into every
 * one of them. Constructing or destroying a capture changes the list under the registry's mutex
 * and mirrors its size in an atomic. Texts and Count scan entries_ without that mutex, so they
 * must not run while another thread logs.
 */
#include "engine/log/log_capture.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace Engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::atomic<std::size_t> count{0};
};

// Never destroyed, so messages logged from other static destructors still find it.
Registry& Captures() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

LogCapture::LogCapture() {
    Registry& r = Captures();
    std::lock_guard lock(r.mutex);
    r.captures.push_back(this);
    r.count.store(r.captures.size(), std::memory_order_release);
}

LogCapture::~LogCapture() {
    Registry& r = Captures();
    std::lock_guard lock(r.mutex);
    r.captures.erase(std::find(r.captures.begin(), r.captures.end(), this));
    r.count.store(r.captures.size(), std::memory_order_release);
}

void LogCapture::Deliver(LogLevel level, std::string_view text) {
    Registry& r = Captures();
    // The count only spares the lock when nobody listens; the list itself is read under the mutex.
    if (r.count.load(std::memory_order_acquire) == 0) return;
    std::lock_guard lock(r.mutex);
    // Each capture stores its own copy, so entries outlast the caller's buffer.
    for (LogCapture* c : r.captures) c->entries_.push_back({level, std::string(text)});
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const Entry& e : entries_)
        if (e.level == level) texts.push_back(e.text);
    return texts;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return e.level == level && e.text == text; }));
}

}  // namespace Engine
