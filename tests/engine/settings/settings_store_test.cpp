#include "engine/settings/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/log/log_capture.h"

namespace {

namespace fs = std::filesystem;
using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SettingsStore;

// Returns an empty string for an empty file and also for one that cannot be opened, so callers
// check existence separately where the difference matters. Binary mode keeps the bytes exact for
// comparisons.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and a store
// opened next sees the full text. Existing content is replaced, and NUL bytes inside the string
// are written too.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// The order of the result is whatever the directory iteration gives, so callers must not rely on
// it. The folder has to exist, or the iterator throws.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    return found;
}

bool Contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

// Runs `body` in a child process that ends with _exit: no destructors, no flush at exit, just
// like a game that is closed or crashes right after the call.
int RunInChild(const std::function<void()>& body) {
    // The child gets a copy of the parent's memory: the body can read captured variables, but
    // changes it makes to them are lost. Only files and the exit code come back.
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, so a crash in the body cannot pass for the 0 of a normal
    // end.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/rr_settings_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Whatever a test does, the engine-wide store never reaches the real home.
        if (const char* old = getenv("ROPERUMBLE_DATA_DIR")) savedDataDir_ = old;
        setenv("ROPERUMBLE_DATA_DIR", (dir_ / "default").c_str(), 1);
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        if (savedDataDir_)
            setenv("ROPERUMBLE_DATA_DIR", savedDataDir_->c_str(), 1);
        else
            unsetenv("ROPERUMBLE_DATA_DIR");
        Log::SetConsoleEnabled(true);
        fs::remove_all(dir_);
    }

    fs::path dir_;
    // Empty means the variable was not set at all, which TearDown restores by unsetting it; that
    // differs from a variable set to "". The value is copied because setenv may invalidate the
    // pointer that getenv returned.
    std::optional<std::string> savedDataDir_;
};

TEST_F(SettingsStoreTest, ValuesSurviveIntoAnotherProcessWithoutSave) {
    const int exitCode = RunInChild([&] {
        // This store's destructor never runs, so the values below are found later only if the
        // setters themselves wrote them out.
        SettingsStore store(dir_);
        store.SetInt("g_l", 7);
        store.SetInt("lowest", std::numeric_limits<std::int32_t>::min());
        store.SetFloat("volume", 0.1f);
        // 1e-38 lies below the smallest normal float, about 1.18e-38, so it is stored with reduced
        // precision. Together with 0.1f, which has no exact binary form, it shows that the text
        // form brings back the identical float.
        store.SetFloat("tiny", 1e-38f);
        // Braces and percent signs would be mangled if the value were ever used as a format
        // string, and the tick takes several bytes in UTF-8.
        store.SetString("name", "{} 100% ✓");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    });
    ASSERT_EQ(exitCode, 0);

    LogCapture capture;
    SettingsStore fresh(dir_);
    EXPECT_EQ(fresh.File(), dir_ / "settings.json");
    EXPECT_EQ(fresh.GetInt("g_l", 1), 7);
    EXPECT_EQ(fresh.GetInt("lowest"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(fresh.GetFloat("volume"), 0.1f);
    EXPECT_EQ(fresh.GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(fresh.GetString("name"), "{} 100% ✓");
    EXPECT_FALSE(fresh.HasKey("gone"));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(SettingsStoreTest, MissingFileGivesDefaultsQuietly) {
    // Two missing levels, so the first write has to create nested folders and not just one.
    const fs::path dir = dir_ / "new" / "player";
    LogCapture capture;
    SettingsStore store(dir);
    EXPECT_FALSE(store.HasKey("g_l"));
    EXPECT_EQ(store.GetInt("g_l", 1), 1);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("name", "Kong"), "Kong");
    // With nothing changed there is nothing to write, and that counts as success.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_FALSE(fs::exists(dir));  // reading alone leaves no trace

    store.SetInt("g_l", 2);  // the first write makes the folders
    EXPECT_EQ(SettingsStore(dir).GetInt("g_l", 1), 2);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(SettingsStoreTest, BrokenFileIsMovedAsideAndDefaultsApply) {
    struct Case {
        const char* name;
        // A std::string and not a char pointer, because the binary case contains a NUL byte; its
        // explicit length of 5 keeps the bytes after the NUL.
        std::string content;
    };
    // Several cases contain a readable "g_l" of 3, so a loader that salvaged part of the text
    // would return 3 where the default 1 is expected. In the last case the padding alone is 16 <<
    // 20 = 16,777,216 bytes, and the 11 bytes of JSON around it push the file over 16 MiB.
    const Case cases[] = {
        {"empty", ""},
        {"cut off", "{\"g_l\": 3"},
        {"array", "[1, 2]"},
        {"number", "42"},
        {"string", "\"g_l\""},
        {"null", "null"},
        {"trailing text", "{\"g_l\": 3} and more"},
        {"binary", std::string("\xff\xfe\0\x01{", 5)},
        // Loaded as it was, every later save would print it again, one stack frame a level.
        {"a value 100,000 deep",
         "{\"g_l\": 3, \"deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"larger than 16 MiB", "{\"pad\": \"" + std::string(16u << 20, 'x') + "\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / c.name;
        fs::create_directories(dir);
        const fs::path file = dir / "settings.json";
        WriteFile(file, c.content);

        LogCapture capture;
        SettingsStore store(dir);
        EXPECT_EQ(store.GetInt("g_l", 1), 1);
        EXPECT_FALSE(store.HasKey("g_l"));

        const std::vector<fs::path> aside = FilesStartingWith(dir, "settings.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // "settings.json.corrupt-" is 22 characters long, so what remains is the distinguishing
        // number. Changing the prefix means changing this offset.
        const std::string suffix = aside[0].filename().string().substr(22);
        EXPECT_FALSE(suffix.empty());
        EXPECT_EQ(suffix.find_first_not_of("0123456789"), std::string::npos) << suffix;
        EXPECT_EQ(ReadFile(aside[0]), c.content);  // kept byte for byte
        EXPECT_FALSE(fs::exists(file));

        const std::vector<std::string> warnings = capture.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(Contains(warnings[0], file.string())) << warnings[0];
        EXPECT_TRUE(Contains(warnings[0], aside[0].string())) << warnings[0];

        // The old name is free again, so this write starts a new file, and reloading it must add
        // no second warning.
        store.SetInt("g_l", 4);
        EXPECT_EQ(SettingsStore(dir).GetInt("g_l", 1), 4);
        EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    }
}

// What is no file at all is moved aside as well; a FIFO is never opened to wait for a writer.
TEST_F(SettingsStoreTest, UnreadableFileIsMovedAsideToo) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / c.name;
        fs::create_directories(dir);
        c.make(dir / "settings.json");
        LogCapture capture;
        SettingsStore store(dir);
        EXPECT_EQ(store.GetInt("g_l", 1), 1);
        ASSERT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(Contains(capture.Texts(LogLevel::Warning)[0], "cannot be read"));
        EXPECT_TRUE(Contains(capture.Texts(LogLevel::Warning)[0], c.name));
        EXPECT_EQ(FilesStartingWith(dir, "settings.json.corrupt-").size(), 1u);
        // Proves that a regular file can take the name once the folder or FIFO has been moved
        // away.
        store.SetInt("g_l", 3);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(dir).GetInt("g_l"), 3);
        EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    }
}

// A file this user may not read (left by a run under sudo) holds someone's progress: it stays
// where it is, as it is, with one warning however often the game then writes. Root reads every
// file, so as root the store is opened by a child that has become nobody.
TEST_F(SettingsStoreTest, AFileThatMayNotBeReadIsLeftInPlaceWithOneWarning) {
    const fs::path dir = dir_ / "shared";
    fs::create_directories(dir);
    const std::string progress = "{\"g_l\": 9}";
    WriteFile(dir / "settings.json", progress);
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / "settings.json", fs::perms::owner_read | fs::perms::owner_write);
    const bool root = geteuid() == 0;
    if (!root) fs::permissions(dir / "settings.json", fs::perms::none);
    const int code = RunInChild([&] {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        LogCapture capture;
        SettingsStore store(dir);
        if (store.GetInt("g_l", 1) != 1) _exit(11);
        store.SetInt("g_l", 2);
        store.SetInt("muted", 1);
        if (store.Save()) _exit(12);
        const auto warnings = capture.Texts(LogLevel::Warning);
        if (warnings.size() != 1) _exit(13);
        if (!Contains(warnings[0], "cannot be read") || !Contains(warnings[0], "left as it is"))
            _exit(14);
        if (store.GetInt("g_l", 1) != 2) _exit(15);  // this session still sees its own
    });
    EXPECT_EQ(code, 0) << "10: no user to become, 11: not the default, 12: said it saved, 13: not "
                          "one warning, 14: not the warning, 15: the change was dropped";
    fs::permissions(dir / "settings.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(dir / "settings.json"), progress);
    EXPECT_TRUE(FilesStartingWith(dir, "settings.json.").empty()) << "nothing moved aside";
}

// Two windows on one folder: each write puts what its process changed over the file as it is
// then, so an older window's mute toggle keeps the level the other one reached, a level raised
// keeps a higher one, and many writers at once under the lock lose nothing.
TEST_F(SettingsStoreTest, TwoProcessesOnOneFolderMergeAndNeverUndoEachOther) {
    {
        SettingsStore older(dir_);
        older.SetInt("g_l", 3);
        older.SetInt("g_l_max", 3);
        older.SetInt("old", 1);
        ASSERT_EQ(RunInChild([&] {
                      SettingsStore newer(dir_);
                      newer.SetInt("g_l", 5);
                      newer.SetInt("g_l_max", 7);
                      newer.DeleteKey("old");
                  }),
                  0);
        older.SetInt("muted", 1);
        older.RaiseInt("g_l_max", 4);
        EXPECT_EQ(older.GetInt("g_l"), 5) << "it sees what it merged";
        EXPECT_EQ(older.GetInt("g_l_max"), 7);
    }
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir_ / "settings.json")),
              nlohmann::json::parse(R"({"g_l": 5, "g_l_max": 7, "muted": 1})"));

    constexpr int kWriters = 4, kKeys = 25;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SettingsStore store(dir_);
            for (int k = 0; k < kKeys; ++k) {
                store.SetInt("w" + std::to_string(w) + "_" + std::to_string(k), k);
                store.RaiseInt("highest", w * kKeys + k);
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const SettingsStore merged(dir_);
    int lost = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k)
            lost += merged.GetInt("w" + std::to_string(w) + "_" + std::to_string(k), -1) != k;
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(merged.GetInt("highest"), kWriters * kKeys - 1);
    EXPECT_EQ(merged.GetInt("g_l"), 5);
}

// A run that plays matches of its own reads the player's file, whatever it holds, and never
// writes, renames or removes anything beside it.
TEST_F(SettingsStoreTest, LeavingFilesAloneTouchesNothing) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {{"progress", "{\"g_l\": 4}"}, {"broken", "{\"g_l\": "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / c.name;
        fs::create_directories(dir);
        WriteFile(dir / "settings.json", c.text);
        WriteFile(dir / "settings.json.tmp-999999999", "a dead writer's");
        SettingsStore::LeaveFilesAlone(true);
        {
            LogCapture capture;
            SettingsStore store(dir);
            store.SetInt("g_l", 8);
            store.DeleteAll();
            store.SetString("x", "y");
            EXPECT_TRUE(store.Save());
            EXPECT_EQ(store.GetString("x"), "y");
            EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), c.text.back() == '}' ? 0u : 1u);
        }
        SettingsStore::LeaveFilesAlone(false);
        EXPECT_EQ(ReadFile(dir / "settings.json"), c.text);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2);
    }
}

TEST_F(SettingsStoreTest, SecondBrokenFileDoesNotReplaceTheFirst) {
    // Loading alone triggers the move, so constructing a store and dropping it is enough. The two
    // moves follow each other closely, and their names must still differ.
    WriteFile(dir_ / "settings.json", "first {");
    { SettingsStore store(dir_); }
    WriteFile(dir_ / "settings.json", "second {");
    { SettingsStore store(dir_); }
    std::vector<std::string> contents;
    for (const fs::path& p : FilesStartingWith(dir_, "settings.json.corrupt-"))
        contents.push_back(ReadFile(p));
    // Directory order is unspecified, so the contents are sorted before the comparison.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first {", "second {"}));
}

// A writer killed at any moment leaves the previous or the next file, never a broken one. The
// values are large so that many kills land in the middle of a write.
TEST_F(SettingsStoreTest, KilledWriterNeverLeavesABrokenFile) {
    // Each value is one repeated letter with a length from 100,000 to 106,000 in steps of 1,000,
    // so a torn or mixed value shows. For example, pad(8) is 101,000 times 'i'.
    auto pad = [](int i) {
        return std::string(100000 + (i % 7) * 1000, static_cast<char>('a' + i % 26));
    };
    {
        // A valid file exists before the first kill, so a child killed before it writes anything
        // still leaves a counter of -1 to read.
        SettingsStore seed(dir_);
        seed.SetInt("counter", -1);
        seed.SetString("pad", pad(0));
    }
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = fork();
        // This has to stop the test: with a pid of -1, the kill below would signal every process
        // the user is allowed to signal.
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SettingsStore store(dir_);
            // The loop has no exit, so the child cannot fall through into the parent's checks;
            // only the kill ends it.
            for (int i = 0;; ++i) {
                store.SetString("pad", pad(i));
                store.SetInt("counter", i);
            }
        }
        // The delay grows from 1 ms in round 0 to 34 ms in round 11, which spreads the kills over
        // startup and different points of writing.
        const timespec wait{0, (1 + round * 3) * 1000000L};
        nanosleep(&wait, nullptr);
        kill(pid, SIGKILL);
        int status = 0;
        // Until it is waited for, a killed child remains as a zombie whose pid still exists, so it
        // has to be reaped before the new store judges whether the writer is dead.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture capture;
        SettingsStore store(dir_);
        EXPECT_TRUE(capture.Entries().empty());
        EXPECT_TRUE(FilesStartingWith(dir_, "settings.json.corrupt-").empty());
        // The default of -2 makes a missing counter fail, while the seed's -1 passes. The counter
        // is not compared with the pad, since a kill between the two setters leaves the pad one
        // step ahead.
        EXPECT_GE(store.GetInt("counter", -2), -1);
        const std::string p = store.GetString("pad");
        ASSERT_FALSE(p.empty());
        EXPECT_EQ((p.size() - 100000) % 1000, 0u);
        EXPECT_EQ(p.find_first_not_of(p[0]), std::string::npos);
        // The killed writer's temp file is cleared away once it is known to be dead.
        EXPECT_TRUE(FilesStartingWith(dir_, "settings.json.tmp-").empty());
    }
}

TEST_F(SettingsStoreTest, WrongTypeCountsAsMissing) {
    struct Case {
        const char* json;
        enum Getter { Int, Float, String } getter;
        bool usable;
    };
    // The integer cases sit on both sides of the 32-bit limits: 2147483647 is usable and
    // 2147483648 is not. 3.0 is refused as an integer although it is whole, while the integer 2 is
    // accepted as a float. 1e39 is a valid double but exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"3.5", Case::Int, false},         {"3.0", Case::Int, false},
        {"\"x\"", Case::Int, false},       {"2147483648", Case::Int, false},
        {"-2147483649", Case::Int, false}, {"18446744073709551615", Case::Int, false},
        {"1e40", Case::Int, false},        {"true", Case::Int, false},
        {"null", Case::Int, false},        {"[1]", Case::Int, false},
        {"{\"a\": 1}", Case::Int, false},  {"2147483647", Case::Int, true},
        {"-2147483648", Case::Int, true},  {"0", Case::Int, true},
        {"\"1.5\"", Case::Float, false},   {"1e39", Case::Float, false},
        {"false", Case::Float, false},     {"2", Case::Float, true},
        {"-0.25", Case::Float, true},      {"5", Case::String, false},
        {"[\"a\"]", Case::String, false},  {"\"\"", Case::String, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string fileText = std::string("{\"g_l\": ") + c.json + "}";
        WriteFile(dir_ / "settings.json", fileText);
        LogCapture capture;
        SettingsStore store(dir_);
        // The key is present whatever its type, even for null; only the typed getters treat a
        // mismatch as missing.
        EXPECT_TRUE(store.HasKey("g_l"));
        const nlohmann::json parsed = nlohmann::json::parse(c.json);
        switch (c.getter) {
            case Case::Int:
                // The conversion runs only for usable cases, because get throws on a JSON value of
                // another kind, such as a string read as an integer.
                EXPECT_EQ(store.GetInt("g_l", 1), c.usable ? parsed.get<std::int32_t>() : 1);
                break;
            case Case::Float:
                EXPECT_EQ(store.GetFloat("g_l", 1.5f), c.usable ? parsed.get<float>() : 1.5f);
                break;
            case Case::String:
                EXPECT_EQ(store.GetString("g_l", "def"),
                          c.usable ? parsed.get<std::string>() : "def");
                break;
        }
        const std::vector<std::string> warnings = capture.Texts(LogLevel::Warning);
        if (c.usable) {
            EXPECT_TRUE(warnings.empty());
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_TRUE(
                Contains(warnings[0], (dir_ / "settings.json").string() + ": /g_l: expected"))
                << warnings[0];
        }
        // Reading never rewrites the file, whatever it holds.
        EXPECT_EQ(ReadFile(dir_ / "settings.json"), fileText);
    }
}

TEST_F(SettingsStoreTest, FailedWriteKeepsValueAndSaveRetries) {
    const fs::path blocker = dir_ / "blocker";
    WriteFile(blocker, "not a folder");
    const fs::path dir = blocker / "data";  // cannot be created while blocker is a file

    LogCapture capture;
    SettingsStore store(dir);
    store.SetInt("g_l", 5);
    ASSERT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(Contains(capture.Texts(LogLevel::Warning)[0], (dir / "settings.json").string()));
    EXPECT_EQ(store.GetInt("g_l", 1), 5);
    // The value from the failed SetInt is still waiting to be written, so Save tries again, fails
    // again and logs a second warning.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 2u);

    fs::remove(blocker);
    // No setter runs in between, so success here, with the value found on disk, shows that the
    // failed write was remembered.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(dir).GetInt("g_l", 1), 5);
    EXPECT_TRUE(FilesStartingWith(dir, "settings.json.tmp-").empty());
}

TEST_F(SettingsStoreTest, EntriesWrittenBySomeoneElseAreKept) {
    WriteFile(dir_ / "settings.json", R"({"other": [1, {"x": true}], "g_l": 3, "flag": false})");
    {
        SettingsStore store(dir_);
        store.SetInt("g_l", 4);
        store.DeleteKey("flag");
    }
    // Comparing parsed JSON makes key order and spacing irrelevant; only lost, changed or leftover
    // entries fail.
    const nlohmann::json saved = nlohmann::json::parse(ReadFile(dir_ / "settings.json"));
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"other": [1, {"x": true}], "g_l": 4})"));
}

// A settings file kept elsewhere through a link (a dotfiles folder) is written where the link
// leads; the link stays.
TEST_F(SettingsStoreTest, ALinkedSettingsFileIsWrittenThrough) {
    fs::create_directories(dir_ / "dotfiles");
    WriteFile(dir_ / "dotfiles" / "rr.json", "{\"g_l\": 2}");
    fs::create_symlink(dir_ / "dotfiles" / "rr.json", dir_ / "settings.json");
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("g_l"), 2);
    store.SetInt("g_l", 5);
    // Replacing the file by a rename onto the link's own path would turn the link into a regular
    // file, which this catches.
    EXPECT_TRUE(fs::is_symlink(dir_ / "settings.json"));
    // This matches raw text, including the space after the colon, so it depends on the layout in
    // which the store prints JSON.
    EXPECT_TRUE(Contains(ReadFile(dir_ / "dotfiles" / "rr.json"), "\"g_l\": 5"));
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesTheFile) {
    {
        SettingsStore store(dir_);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
    }
    SettingsStore fresh(dir_);
    EXPECT_FALSE(fresh.HasKey("a"));
    EXPECT_FALSE(fresh.HasKey("b"));
    // The file has to remain and hold an empty object; if it were deleted, the empty text read
    // here would fail to parse.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir_ / "settings.json")), nlohmann::json::object());
}

TEST_F(SettingsStoreTest, NonFiniteFloatIsRefused) {
    SettingsStore store(dir_);
    store.SetFloat("volume", 0.75f);
    LogCapture capture;
    // JSON has no form for NaN or infinity, and the JSON library prints them as null, which would
    // not read back as a float. The earlier 0.75 must survive both in memory and on disk.
    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("volume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 2u);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(SettingsStore(dir_).GetFloat("volume"), 0.75f);
}

TEST_F(SettingsStoreTest, CurrentStoreMovesWithSetCurrentDirectory) {
    const fs::path a = dir_ / "a", b = dir_ / "b";
    SettingsStore::SetCurrentDirectory(a);
    SettingsStore& current = SettingsStore::Current();
    EXPECT_EQ(current.File(), a / "settings.json");
    current.SetInt("g_l", 9);

    SettingsStore::SetCurrentDirectory(b);
    EXPECT_EQ(&SettingsStore::Current(), &current);  // earlier references stay usable
    EXPECT_EQ(current.File(), b / "settings.json");
    EXPECT_FALSE(current.HasKey("g_l"));

    // Going back finds the 9 again although folder b had no such key, so each folder keeps its own
    // values.
    SettingsStore::SetCurrentDirectory(a);
    EXPECT_EQ(current.GetInt("g_l"), 9);
}

TEST_F(SettingsStoreTest, DefaultDirectoryFollowsTheEnvironment) {
    // A null pointer means the variable is unset, and "" means it is set but empty; the expected
    // results treat both alike.
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The first variable is used as it stands, while the XDG folder gets "/roperumble" appended. A
    // relative XDG path is ignored in favour of the home folder.
    const Case cases[] = {
        {"/d/rr", "/x", "/h", "/d/rr"},
        {nullptr, "/x", "/h", "/x/roperumble"},
        {"", "/x", "/h", "/x/roperumble"},
        {nullptr, "relative/x", "/h", "/h/.local/share/roperumble"},
        {nullptr, nullptr, "/h", "/h/.local/share/roperumble"},
        {nullptr, "", "/h", "/h/.local/share/roperumble"},
    };
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // All three values are copied before the first change, since getenv's pointers may not outlive
    // a setenv.
    std::vector<Saved> saved;
    for (const char* name : {"ROPERUMBLE_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
        const char* v = getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        set("ROPERUMBLE_DATA_DIR", c.dataDir);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // A non-fatal check, so a failing case still reaches the loop below that restores the
        // environment for later tests.
        EXPECT_EQ(SettingsStore::DefaultDirectory(), fs::path(c.expected));
    }
    for (const Saved& s : saved) set(s.name, s.value ? s.value->c_str() : nullptr);
}

}  // namespace
