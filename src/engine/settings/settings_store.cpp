#include "engine/settings/settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/io/input_file.h"
#include "engine/io/output_file.h"
#include "engine/log/log.h"

namespace Engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "settings.json";

// Keys become JSON pointers in messages ("settings.json: /g_l: ..."), so escape as RFC 6901 says.
std::string Pointer(std::string_view key) {
    std::string p = "/";
    for (char c : key) {
        if (c == '~')
            p += "~0";
        else if (c == '/')
            p += "~1";
        else
            p += c;
    }
    return p;
}

// Strings the game hands us need not be valid UTF-8; they are written with U+FFFD in place of
// the bad bytes rather than failing the whole file.
std::string Dump(const json& value, int indent = -1) {
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

// The shortest text that reads back as the same float ("0.3", not "0.30000001192092896").
std::string ShortFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Preview(const json& value) {
    std::string text = Dump(value);
    constexpr std::size_t kMax = 40;
    if (text.size() > kMax) {
        std::size_t cut = kMax;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
            --cut;  // whole UTF-8 characters
        text = text.substr(0, cut) + "...";
    }
    return text;
}

// The name of a file that is not there yet: settings.json.corrupt-<time>, then -<time>-2, ...
// so a second bad file in the same second never replaces the first.
fs::path FreeAsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::string WithoutJsonPrefix(std::string what) {
    // nlohmann prefixes "[json.exception.parse_error.101] "; the player needs only the rest.
    if (!what.empty() && what[0] == '[') {
        const std::size_t end = what.find("] ");
        if (end != std::string::npos) what.erase(0, end + 2);
    }
    return what;
}

// A crash between creating and renaming the temp file leaves it behind. It is removed on the
// next open once the process that made it is gone (a live one may still be writing it).
void RemoveStaleTempFiles(const fs::path& directory) {
    const std::string prefix = std::string(kFileName) + std::string(kOutputTempMarker);
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    if (ec) return;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        char* end = nullptr;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        if (end == rest.c_str() || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) continue;
        if (static_cast<pid_t>(pid) == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH)
            fs::remove(entry.path(), ec);
    }
}

// Set for runs that play matches of their own: no store touches a file.
std::atomic<bool> g_leaveFilesAlone{false};

// The settings file as it is on disk now.
struct OnDisk {
    enum class State : unsigned char { Missing, Read, Denied, Bad } state;
    json values = json::object();
    std::string problem;  // Denied, Bad: why
};

OnDisk ReadOnDisk(const fs::path& file) {
    using State = OnDisk::State;
    std::string text, problem;
    const InputStatus read = ReadInputFile(file, text, problem);
    if (read == InputStatus::Missing) return {State::Missing, {}, {}};
    if (read == InputStatus::Refused) {
        // A file this user may not read (left by a run under sudo) holds someone's progress:
        // it is not the file's fault, and it is never moved or written over.
        if (::access(file.c_str(), R_OK) != 0 && (errno == EACCES || errno == EPERM))
            return {State::Denied, {}, "cannot be read (" + problem + ")"};
        return {State::Bad, {}, "cannot be read (" + problem + ")"};
    }
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
        // Printing it again at the next save would recurse once per level, off the stack.
        return {State::Bad, {}, "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    }
    try {
        json parsed = json::parse(text);
        if (parsed.is_object()) return {State::Read, std::move(parsed), {}};
        return {
            State::Bad, {}, std::string("holds a JSON ") + parsed.type_name() + ", not an object"};
    } catch (const json::exception& e) {
        return {State::Bad, {}, "cannot be parsed (" + WithoutJsonPrefix(e.what()) + ")"};
    }
}

// Keeps the bad file for whoever wants to look at it.
void MoveAside(const fs::path& file, const std::string& problem) {
    const fs::path aside = FreeAsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Warning(file.string() + ": " + problem + "; could not move it to " + aside.string() +
                     " (" + ec.message() + "); using default settings");
    } else {
        Log::Warning(file.string() + ": " + problem + "; moved it to " + aside.string() +
                     "; using default settings");
    }
}

// Two windows on one folder write in turn: each holds the folder's lock from reading the file
// to renaming its new one over it, so neither writes back what it read before the other's
// write. A lock that stays taken (a process stopped mid-write) is waited for ten seconds, then
// the write goes ahead without it rather than stall the game.
class FolderLock {
public:
    explicit FolderLock(const fs::path& directory)
        : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= end) {
                Log::Warning(directory.string() + ": the settings lock stays taken (" +
                             std::strerror(errno) + "); writing without it");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // and the lock with it
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

}  // namespace

struct SettingsStore::Impl {
    fs::path directory;
    fs::path file;
    json values = json::object();
    // What this process changed since its last write reached the file: a value, or none for a
    // deleted entry; `atLeast` keeps a larger integer found on disk. A write puts these over
    // the file as it is then, so entries another process wrote meanwhile stay.
    struct Change {
        std::optional<json> value;
        bool atLeast = false;
    };
    std::map<std::string, Change, std::less<>> changes;
    bool cleared = false;     // DeleteAll since the last write: the file's entries go too
    bool dirty = false;       // memory holds changes the file does not
    bool deniedSaid = false;  // the file is not ours to read, and the player was told
    mutable std::mutex mutex;

    void Load();
    bool Persist();
    void Note(std::string_view key, std::optional<json> value, bool atLeast = false);
    const json* Find(std::string_view key) const;
    void WarnWrongType(std::string_view key, const json& value, std::string_view expected,
                       std::string_view defaultText) const;
};

void SettingsStore::Impl::Load() {
    const bool leaveAlone = g_leaveFilesAlone.load();
    if (!leaveAlone) RemoveStaleTempFiles(directory);
    OnDisk disk = ReadOnDisk(file);
    switch (disk.state) {
        case OnDisk::State::Missing:
            return;  // a new player: defaults, nothing to say
        case OnDisk::State::Read:
            values = std::move(disk.values);
            return;
        case OnDisk::State::Denied:
            deniedSaid = true;
            Log::Warning(file.string() + ": " + disk.problem +
                         "; left as it is, with default settings for now and nothing saved "
                         "until it can be read");
            return;
        case OnDisk::State::Bad:
            if (leaveAlone) {
                Log::Warning(file.string() + ": " + disk.problem +
                             "; left as it is; using default settings");
            } else {
                MoveAside(file, disk.problem);  // and start over
            }
            return;
    }
}

void SettingsStore::Impl::Note(std::string_view key, std::optional<json> value, bool atLeast) {
    if (value) {
        values[std::string(key)] = *value;
    } else if (const auto it = values.find(key); it != values.end()) {
        values.erase(it);
    }
    changes[std::string(key)] = Change{std::move(value), atLeast};
    dirty = true;
    Persist();
}

bool SettingsStore::Impl::Persist() {
    if (g_leaveFilesAlone.load()) {
        dirty = false;  // memory is all there is
        return true;
    }
    std::string failure;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        failure = "cannot create " + directory.string() + ": " + ec.message();
    } else {
        const FolderLock lock(directory);
        OnDisk disk = ReadOnDisk(file);
        json merged = values;  // the file is gone or spoilt: what this process knows is best
        switch (disk.state) {
            case OnDisk::State::Denied:
                // Writing over it would put defaults in the place of the player's progress.
                if (!deniedSaid)
                    Log::Warning(file.string() + ": " + disk.problem +
                                 "; left as it is, and nothing saved until it can be read");
                deniedSaid = true;
                dirty = true;
                return false;
            case OnDisk::State::Read:
                merged = std::move(disk.values);
                break;
            case OnDisk::State::Bad:
                MoveAside(file, disk.problem);
                break;
            case OnDisk::State::Missing:
                break;
        }
        if (cleared) merged = json::object();
        for (const auto& [key, change] : changes) {
            if (!change.value) {
                merged.erase(key);
                continue;
            }
            json& slot = merged[key];
            const bool larger = change.atLeast && slot.is_number_integer() &&
                                change.value->is_number_integer() && slot > *change.value;
            if (!larger) slot = *change.value;
        }
        const std::string text = Dump(merged, 2) + "\n";
        if (WriteOutputFile(file, text, failure) == OutputStatus::Written) {
            values = std::move(merged);
            changes.clear();
            cleared = dirty = deniedSaid = false;
            return true;
        }
    }
    dirty = true;
    Log::Warning(file.string() + ": cannot save settings (" + failure +
                 "); the values are kept in memory and saved with the next change or Save()");
    return false;
}

const json* SettingsStore::Impl::Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

void SettingsStore::Impl::WarnWrongType(std::string_view key, const json& value,
                                        std::string_view expected,
                                        std::string_view defaultText) const {
    Log::Warning(file.string() + ": " + Pointer(key) + ": expected " + std::string(expected) +
                 ", found " + Preview(value) + "; using the default " + std::string(defaultText));
}

SettingsStore::SettingsStore(fs::path directory) : impl_(std::make_unique<Impl>()) {
    impl_->directory = std::move(directory);
    impl_->file = impl_->directory / kFileName;
    impl_->Load();
}

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

fs::path SettingsStore::DefaultDirectory() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? std::string(v) : std::string();
    };
    if (std::string dir = env("ROPERUMBLE_DATA_DIR"); !dir.empty()) return dir;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and to be ignored.
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "roperumble";
    std::string home = env("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home.empty()) return fs::path("roperumble-data");
    return fs::path(home) / ".local" / "share" / "roperumble";
}

namespace {
std::mutex& CurrentMutex() {
    static std::mutex m;
    return m;
}
// Never destroyed: the store may be used from other static destructors, and every change is
// already on disk, so there is nothing to flush at exit.
SettingsStore*& CurrentStore() {
    static SettingsStore* store = nullptr;
    return store;
}
}  // namespace

SettingsStore& SettingsStore::Current() {
    std::lock_guard lock(CurrentMutex());
    SettingsStore*& store = CurrentStore();
    if (!store) store = new SettingsStore(DefaultDirectory());
    return *store;
}

void SettingsStore::SetCurrentDirectory(const fs::path& directory) {
    std::lock_guard lock(CurrentMutex());
    SettingsStore*& store = CurrentStore();
    if (!store) {
        store = new SettingsStore(directory);
        return;
    }
    store->Save();  // a last try for anything an earlier failed write left in memory
    *store = SettingsStore(directory);
}

void SettingsStore::LeaveFilesAlone(bool on) {
    g_leaveFilesAlone.store(on);
}

bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->Find(key) != nullptr;
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    const json* v = impl_->Find(key);
    if (!v) return defaultValue;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(kMax)) return static_cast<std::int32_t>(u);
    } else if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        if (i >= kMin && i <= kMax) return static_cast<std::int32_t>(i);
    }
    impl_->WarnWrongType(key, *v, "a 32-bit integer", std::to_string(defaultValue));
    return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    const json* v = impl_->Find(key);
    if (!v) return defaultValue;
    // Any JSON number will do ("volume": 1 written by hand), as long as a float can hold it.
    if (v->is_number()) {
        const double d = v->get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
            return static_cast<float>(d);
    }
    impl_->WarnWrongType(key, *v, "a number", ShortFloat(defaultValue));
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    const json* v = impl_->Find(key);
    if (!v) return std::string(defaultValue);
    if (v->is_string()) return v->get<std::string>();
    impl_->WarnWrongType(key, *v, "a string", Dump(json(defaultValue)));
    return std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(impl_->mutex);
    const json* slot = impl_->Find(key);
    if (!impl_->dirty && slot && slot->is_number_integer() && *slot == value) return;
    impl_->Note(key, json(value));
}

void SettingsStore::RaiseInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(impl_->mutex);
    const json* slot = impl_->Find(key);
    if (!impl_->dirty && slot && slot->is_number_integer() && *slot >= value) return;
    impl_->Note(key, json(value), true);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(impl_->mutex);
    if (!std::isfinite(value)) {
        Log::Warning(impl_->file.string() + ": " + Pointer(key) + ": cannot store " +
                     (std::isnan(value) ? "NaN" : "an infinite value") +
                     "; the entry is unchanged");
        return;
    }
    const json* slot = impl_->Find(key);
    if (!impl_->dirty && slot && slot->is_number_float() &&
        slot->get<double>() == static_cast<double>(value))
        return;
    impl_->Note(key, json(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(impl_->mutex);
    const json* slot = impl_->Find(key);
    if (!impl_->dirty && slot && slot->is_string() && slot->get_ref<const std::string&>() == value)
        return;
    impl_->Note(key, json(std::string(value)));
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->Find(key)) return;
    impl_->Note(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->values.empty() && !impl_->dirty) return;
    impl_->values = json::object();
    impl_->changes.clear();
    impl_->cleared = impl_->dirty = true;
    impl_->Persist();
}

bool SettingsStore::Save() {
    std::lock_guard lock(impl_->mutex);
    return !impl_->dirty || impl_->Persist();
}

const fs::path& SettingsStore::File() const {
    return impl_->file;
}

}  // namespace Engine
