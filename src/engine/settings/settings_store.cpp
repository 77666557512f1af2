#include "engine/settings/settings_store.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>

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

}  // namespace

struct SettingsStore::Impl {
    fs::path directory;
    fs::path file;
    json values = json::object();
    bool dirty = false;  // memory holds changes the file does not
    mutable std::mutex mutex;

    void Load();
    bool Persist();
    const json* Find(std::string_view key) const;
    void WarnWrongType(std::string_view key, const json& value, std::string_view expected,
                       std::string_view defaultText) const;
    void Changed();
};

void SettingsStore::Impl::Load() {
    RemoveStaleTempFiles(directory);
    std::string text, problem;
    const InputStatus read = ReadInputFile(file, text, problem);
    if (read == InputStatus::Missing) return;  // a new player: defaults, nothing to say

    if (read == InputStatus::Refused) {
        problem = "cannot be read (" + problem + ")";
    } else if (JsonNestingDepth(text) > kMaxJsonDepth) {
        // Printing it again at the next save would recurse once per level, off the stack.
        problem = "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else {
        try {
            json parsed = json::parse(text);
            if (parsed.is_object()) {
                values = std::move(parsed);
                return;
            }
            problem = std::string("holds a JSON ") + parsed.type_name() + ", not an object";
        } catch (const json::exception& e) {
            problem = "cannot be parsed (" + WithoutJsonPrefix(e.what()) + ")";
        }
    }

    // Keep the bad file for whoever wants to look at it, and start over.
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

bool SettingsStore::Impl::Persist() {
    const std::string text = Dump(values, 2) + "\n";
    std::string failure;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        failure = "cannot create " + directory.string() + ": " + ec.message();
    } else if (WriteOutputFile(file, text, failure) == OutputStatus::Written) {
        dirty = false;
        return true;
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

void SettingsStore::Impl::Changed() {
    dirty = true;
    Persist();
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
    json& slot = impl_->values[std::string(key)];
    if (!impl_->dirty && slot.is_number_integer() && slot == value) return;
    slot = value;
    impl_->Changed();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(impl_->mutex);
    if (!std::isfinite(value)) {
        Log::Warning(impl_->file.string() + ": " + Pointer(key) + ": cannot store " +
                     (std::isnan(value) ? "NaN" : "an infinite value") +
                     "; the entry is unchanged");
        return;
    }
    json& slot = impl_->values[std::string(key)];
    if (!impl_->dirty && slot.is_number_float() && slot.get<double>() == static_cast<double>(value))
        return;
    slot = value;
    impl_->Changed();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(impl_->mutex);
    json& slot = impl_->values[std::string(key)];
    if (!impl_->dirty && slot.is_string() && slot.get_ref<const std::string&>() == value) return;
    slot = std::string(value);
    impl_->Changed();
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return;
    impl_->values.erase(it);
    impl_->Changed();
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->values.empty() && !impl_->dirty) return;
    impl_->values = json::object();
    impl_->Changed();
}

bool SettingsStore::Save() {
    std::lock_guard lock(impl_->mutex);
    return !impl_->dirty || impl_->Persist();
}

const fs::path& SettingsStore::File() const {
    return impl_->file;
}

}  // namespace Engine
