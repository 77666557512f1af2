#pragma once
// SettingsStore: the persistent key/value store (the player's progress, options). One JSON
// object in `directory/settings.json`.
//
// Every Set*/Delete* writes through at once: a change is on disk when the call returns, so a
// crash or a kill a moment later loses nothing and Save() is only a retry. The game writes
// rarely, so the cost (one small file written and fsynced) does not matter. Each write is
// atomic - a temp file in the same directory, fsync, rename over the old file, fsync of the
// directory - so the file on disk is always the old or the new one, never half of each.
//
// Two processes on one folder (two windows of the game) never undo each other: a write puts
// the entries this process changed since its last write over the file as it is on disk at that
// moment, under a lock on the folder, and the store then holds what it wrote. An entry raised
// with RaiseInt keeps a larger value found on disk (progress that only grows).
//
// Bad data never crashes: a file that cannot be read or parsed - a FIFO or a device in its
// place, one larger or nested deeper than any asset may be (engine/io/input_file.h) - is moved
// aside to `settings.json.corrupt-<unix time>` with a warning and the store starts empty; a value
// of the wrong type for a getter counts as missing (warning, default). A file this user may not
// read (one left by a run under sudo) is no bad file: it stays where it is, untouched, with one
// warning, and nothing is saved while it cannot be read. A failed write is a warning; the value
// stays in memory and the next write or Save() tries again. Entries written by someone else
// (other types, other keys) are kept as they are.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path directory);
    ~SettingsStore();
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;

    // ROPERUMBLE_DATA_DIR, else $XDG_DATA_HOME/roperumble, else ~/.local/share/roperumble.
    static std::filesystem::path DefaultDirectory();
    // The engine-wide store the game reads. Opened on first use in DefaultDirectory().
    static SettingsStore& Current();
    // Reopens the engine-wide store in another directory (--data-dir). References returned by
    // Current() stay valid and see the new directory's entries. Meant for start-up: no other
    // thread may be using the store meanwhile.
    static void SetCurrentDirectory(const std::filesystem::path& directory);
    // From now on no store of this process writes, renames or removes a file: it reads its
    // file and keeps every change in memory. For runs that play matches of their own (`sim`,
    // `balance`, `replay`, `shot`), which must leave the player's settings as they are,
    // whatever they hold. Set before the first store is opened.
    static void LeaveFilesAlone(bool on = true);

    bool HasKey(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    // Sets the entry to `value` unless the file holds a larger integer by the time it is
    // written (another window got further).
    void RaiseInt(std::string_view key, std::int32_t value);
    // A NaN or infinite value cannot be stored in the file: it is refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes what an earlier write could not. True when the file holds every entry; false (and a
    // warning) when the write failed.
    bool Save();

    const std::filesystem::path& File() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
