/*
 * Sends messages through the static Log and checks what each receiver gets: a LogCapture the exact
 * text, the console text with its colour tags removed or turned into terminal colours, a file the
 * tags plus a level mark. The console switch, the verbose switch and the log file are shared by
 * the whole process, so whatever a test changes has to be put back before the next one. Tests that
 * look at the console redirect stderr first and call SetConsoleEnabled(true) afterwards, because
 * that call is where the kind of output is looked at again. ElideLongLine, which shortens overlong
 * lines, is also tested directly, without the logger.
 */
#include "engine/log/log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/log/long_line.h"

namespace {

using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;

// Texts that a formatting logger would mangle; the game's lines must come out byte for byte.
const std::vector<std::string>& TrickyTexts() {
    // The last text is built with its length, 3 + 1 + 6 = 10 bytes; from the bare literal the
    // string would end at the NUL and the case would test nothing but "nul".
    static const std::vector<std::string> texts{"plain",
                                                "{}",
                                                "{0} {1}",
                                                "{:>10}",
                                                "{{}}",
                                                "100% done %s %d",
                                                "<color=cyan>5</color>",
                                                "",
                                                "tab\there",
                                                "héllo ✓",
                                                std::string("nul\0inside", 10)};
    return texts;
}

class LogTest : public testing::Test {
protected:
    // The switch is static, so a test that silenced the console would leave it off for the tests
    // after it. TearDown also runs when an ASSERT has left the test early.
    void TearDown() override { Log::SetConsoleEnabled(true); }
};

TEST_F(LogTest, CaptureKeepsExactTextAndLevel) {
    Log::SetConsoleEnabled(false);
    LogCapture capture;
    for (const std::string& t : TrickyTexts()) {
        Log::Info(t);
        Log::Warning(t);
        Log::Error(t);
    }
    const std::vector<std::string>& texts = TrickyTexts();
    // Fatal on a mismatch, because the loop below indexes the entries without checking. Each text
    // gives three in a row, so text 2 owns entries 6, 7 and 8.
    ASSERT_EQ(capture.Entries().size(), texts.size() * 3);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(capture.Entries()[3 * i].level, LogLevel::Info);
        EXPECT_EQ(capture.Entries()[3 * i + 1].level, LogLevel::Warning);
        EXPECT_EQ(capture.Entries()[3 * i + 2].level, LogLevel::Error);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(capture.Entries()[3 * i + k].text, texts[i]);
    }
    EXPECT_EQ(capture.Texts(LogLevel::Warning), texts);
}

TEST_F(LogTest, CountMatchesExactTextOfOneLevel) {
    Log::SetConsoleEnabled(false);
    LogCapture capture;
    Log::Info("<color=cyan>1</color>");
    Log::Info("<color=cyan>1</color>");
    Log::Info("<color=cyan>12</color>");
    Log::Warning("<color=cyan>1</color>");
    EXPECT_EQ(capture.Count(LogLevel::Info, "<color=cyan>1</color>"), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "<color=cyan>1</color>"), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error, "<color=cyan>1</color>"), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Info, "1"), 0u);  // no stripping, no substring match
    // Clearing drops the entries but does not end the capture: "after" below is still recorded,
    // and is then alone.
    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
    Log::Error("after");
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"after"});
}

TEST_F(LogTest, NestedCapturesEachSeeTheirOwnLifetime) {
    Log::SetConsoleEnabled(false);
    Log::Info("before anyone listens");
    LogCapture outer;
    Log::Info("a");
    {
        // The inner capture lives for this block only. The outer one keeps receiving meanwhile, so
        // "b" shows up in both, and "c" in the outer one alone.
        LogCapture inner;
        Log::Info("b");
        EXPECT_EQ(inner.Texts(LogLevel::Info), std::vector<std::string>{"b"});
    }
    Log::Info("c");
    EXPECT_EQ(outer.Texts(LogLevel::Info), (std::vector<std::string>{"a", "b", "c"}));
}

// Piped: the tags go, the rest (braces, percent signs) is written as it was.
TEST_F(LogTest, ConsoleWritesPlainTextWhenNotATerminal) {
    testing::internal::CaptureStderr();
    Log::SetConsoleEnabled(true);  // looks at stderr again: now a file
    Log::Info("<color=cyan>5</color> {}");
    Log::Warning("careful %d");
    Log::SetConsoleEnabled(false);
    // Logged while stderr is still being captured, so that a line slipping past the switch would
    // show in the expected text.
    Log::Error("silenced");
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "5 {}\ncareful %d\n");
}

// The game's own debug lines are kept from the terminal unless asked for; captures see them.
TEST_F(LogTest, DebugLinesReachTheConsoleOnlyWhenVerbose) {
    LogCapture capture;
    testing::internal::CaptureStderr();
    Log::SetConsoleEnabled(true);
    Log::Debug("<color=cyan>1</color>");
    Log::Info("info");
    // Takes effect for later lines only: the first debug line is not printed after the fact, so
    // the console shows "info" and "2".
    Log::SetVerbose(true);
    Log::Debug("<color=cyan>2</color>");
    // Put back by hand, since TearDown restores only the console switch.
    Log::SetVerbose(false);
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "info\n2\n");
    EXPECT_EQ(capture.Texts(LogLevel::Debug),
              (std::vector<std::string>{"<color=cyan>1</color>", "<color=cyan>2</color>"}));
}

// A message of megabytes (a quoted broken file) prints as one short line on the console and in
// the file, its start and end kept; the capture holds it whole.
TEST_F(LogTest, AnOverlongMessagePrintsItsStartAndEndOnOneShortLine) {
    const std::string message = "levels/Level01.json: /: not valid JSON: last read: '\"" +
                                std::string(15u << 20, 'x') + "' (the end)";
    LogCapture capture;
    testing::internal::CaptureStderr();
    Log::SetConsoleEnabled(true);
    Log::Error(message);
    Log::SetConsoleEnabled(false);
    const std::string out = testing::internal::GetCapturedStderr();
    // The extra byte is the newline, which the limit does not count.
    ASSERT_LE(out.size(), Engine::kMaxLineLength + 1);
    EXPECT_EQ(out.rfind("levels/Level01.json: /: not valid JSON", 0), 0u) << out;
    EXPECT_NE(out.find("bytes left out"), std::string::npos) << out;
    EXPECT_NE(out.find("' (the end)\n"), std::string::npos) << out;
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{message});
}

TEST(LongLine, KeepsShortLinesAndCutsLongOnesOnCharacterBoundaries) {
    struct Case {
        std::string text;
        std::size_t max;
        bool cut;
    };
    // 300 pairs of 2 + 3 bytes make 1500 bytes, in which many offsets fall inside a character.
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += "é✓";  // two- and three-byte characters
    const Case cases[] = {
        {"", 40, false},
        {std::string(400, 'a'), 400, false},
        {std::string(401, 'a'), 400, true},
        {accents, 120, true},
        {accents, 10, true},  // less room than the marker: only the marker is left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        const std::string out = Engine::ElideLongLine(c.text, c.max);
        if (!c.cut) {
            EXPECT_EQ(out, c.text);
            continue;
        }
        // The marker is never shortened, so a tiny max can be exceeded. With max 10 the whole
        // output is " [... 1500 bytes left out ...] ", 31 bytes, which 50 leaves room for.
        EXPECT_LE(out.size(), std::max<std::size_t>(c.max, 50));
        const auto open = out.find(" [... "), close = out.find(" bytes left out ...] ");
        ASSERT_NE(open, std::string::npos) << out;
        ASSERT_NE(close, std::string::npos) << out;
        const std::string head = out.substr(0, open);
        const std::string tail = out.substr(close + std::string(" bytes left out ...] ").size());
        EXPECT_EQ(c.text.rfind(head, 0), 0u);
        EXPECT_TRUE(c.text.size() >= tail.size() &&
                    c.text.compare(c.text.size() - tail.size(), tail.size(), tail) == 0);
        // The 6 is the length of " [... ", so the substring is just the number. It has to equal
        // the bytes missing between head and tail; in the marker-only case both are empty and it
        // is the full 1500.
        EXPECT_EQ(std::stoul(out.substr(open + 6, close - open - 6)),
                  c.text.size() - head.size() - tail.size());
        // Cut between characters: a character's first byte follows the head and starts the tail.
        const auto continuation = [](char ch) {
            // In UTF-8 the bytes after a character's first have the top bits 10. For "é", C3 A9:
            // C3 masked gives C0, a first byte; A9 masked gives 80, a continuation.
            return (static_cast<unsigned char>(ch) & 0xC0u) == 0x80u;
        };
        EXPECT_FALSE(continuation(c.text[head.size()]));
        EXPECT_TRUE(tail.empty() || !continuation(tail.front()));
    }
}

TEST_F(LogTest, SilencedConsoleStillFeedsCaptures) {
    Log::SetConsoleEnabled(false);
    testing::internal::CaptureStderr();
    LogCapture capture;
    Log::Warning("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "quiet"), 1u);
}

// A real terminal: the child's stderr is a pseudo-terminal, and what arrives on the other side
// must carry colours instead of tags.
TEST_F(LogTest, ConsoleRendersColoursOnATerminal) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(master);
        // Must come before SetConsoleEnabled, which then finds a terminal behind stderr.
        dup2(slave, STDERR_FILENO);
        Log::SetConsoleEnabled(true);
        Log::Info("n=<color=cyan>5</color>");
        Log::Warning("w<color=red>!</color>w");
        Log::Error("e");
        // Leaves without running exit handlers or flushing stdio buffers copied from the parent,
        // so the forked test program does not report results a second time.
        _exit(0);
    }
    // While the parent held this end open, the terminal would still have a writer and the read
    // loop below would never finish.
    close(slave);
    std::string out;
    char buf[256];
    for (;;) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;  // EIO once the child is gone
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(master);
    int status = 0;
    // Waited for only after the output is drained; a child blocked on a full terminal buffer could
    // otherwise never exit.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(out.find("n=\x1b[36m5\x1b[0m"), std::string::npos) << out;
    // A warning is coloured as a whole, so the end of an inner tag must reset and then reopen the
    // line's own colour: 33 for "w", 31 for "!", reset, 33 again for the last "w", reset.
    EXPECT_NE(out.find("\x1b[33mw\x1b[31m!\x1b[0m\x1b[33mw\x1b[0m"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[31me\x1b[0m"), std::string::npos) << out;
    EXPECT_EQ(out.find("<color"), std::string::npos) << out;
}

class LogFileTest : public LogTest {
protected:
    void SetUp() override {
        // A writable array, not a pointer to a literal, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/rr_log_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Closes the log file before its folder is deleted, and keeps later tests from logging
        // into it.
        Log::SetFile({});
        std::filesystem::remove_all(dir_);
        // This override replaces the base version, so the console switch is restored only through
        // this call.
        LogTest::TearDown();
    }
    // A file that cannot be opened yields no lines, so a missing log shows up as a wrong count.
    static std::vector<std::string> Lines(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::filesystem::path dir_;
};

TEST_F(LogFileTest, FileKeepsTagsAndBracesWithLevel) {
    Log::SetConsoleEnabled(false);
    // The folder "sub" does not exist yet; SetFile has to create it.
    const auto file = dir_ / "sub" / "game.log";
    ASSERT_TRUE(Log::SetFile(file));
    Log::Info("<color=cyan>5</color>");
    Log::Warning("{} stays");
    Log::Error("bad %s");
    // The result says whether a file is open now, so false is the expected answer to closing.
    ASSERT_TRUE(Log::SetFile({}) == false);  // closed
    Log::Info("not in the file");

    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    // Compares only the end of a line, leaving open what stands before the level mark.
    auto endsWith = [](const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(endsWith(lines[0], "[info] <color=cyan>5</color>")) << lines[0];
    EXPECT_TRUE(endsWith(lines[1], "[warning] {} stays")) << lines[1];
    EXPECT_TRUE(endsWith(lines[2], "[error] bad %s")) << lines[2];
    // Debug lines, which the terminal leaves out, are in the file.
    ASSERT_TRUE(Log::SetFile(file));
    Log::Debug("<color=cyan>Formations</color>");
    Log::SetFile({});
    ASSERT_EQ(Lines(file).size(), 4u);
    EXPECT_TRUE(endsWith(Lines(file)[3], "[debug] <color=cyan>Formations</color>"));

    // Reopening appends: an earlier run's lines are not thrown away.
    ASSERT_TRUE(Log::SetFile(file));
    Log::Info("again");
    Log::SetFile({});
    EXPECT_EQ(Lines(file).size(), 5u);
    // Past the size asked for, the file is started afresh and the old one kept as .old.
    ASSERT_TRUE(Log::SetFile(file, 10));
    // The five lines so far are well past 10 bytes, so this one lands alone in a new file and the
    // five move to game.log.old.
    Log::Info("fresh");
    Log::SetFile({});
    EXPECT_EQ(Lines(file).size(), 1u);
    EXPECT_EQ(Lines(file.string() + ".old").size(), 5u);
}

TEST_F(LogFileTest, UnopenableFileIsAWarningNotAFailure) {
    Log::SetConsoleEnabled(false);
    const auto blocker = dir_ / "plain";
    std::ofstream(blocker) << "x";
    // Created before SetFile so that it catches the warning given during that call.
    LogCapture capture;
    EXPECT_FALSE(Log::SetFile(blocker / "game.log"));  // a file where a folder should be
    ASSERT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(capture.Texts(LogLevel::Warning)[0].find((blocker / "game.log").string()),
              std::string::npos);
    Log::Info("still logging");
    EXPECT_EQ(capture.Count(LogLevel::Info, "still logging"), 1u);
}

}  // namespace
