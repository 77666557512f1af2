// Output files: what is at the path decides - made, replaced whole, written through a link, or
// refused untouched - and a write that fails part way leaves the old file and no temp file.

#include "engine/io/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

using TestSupport::Slurp;

namespace fs = std::filesystem;
using Engine::OutputStatus;

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next step. Binary mode keeps line ends exact, and text already there is cut away first.
void Put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// How many entries a folder holds: a temp file left behind shows as one more.
std::size_t EntriesIn(const fs::path& dir) {
    // A default-constructed iterator marks the end. Only direct entries count: a subfolder is one
    // entry, whatever it holds.
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Binding gives the socket a name in the folder, and that name stays after the descriptor is
// closed, so the case finds a socket nobody listens on.
void MakeSocket(const fs::path& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Strictly less, so that the closing NUL which strcpy adds still fits. A temp folder with a
    // very long path fails here instead of running past sun_path.
    ASSERT_LT(p.string().size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, p.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

TEST(OutputFile, WhatIsAtThePathDecides) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> setup;  // makes dir/"out"
        OutputStatus status;
        std::function<void(const fs::path& dir)> after;  // what must hold afterwards
        const char* message = "";                        // part of the failure line
    };
    const auto wrote = [](const fs::path& dir) { EXPECT_EQ(Slurp(dir / "out"), "new"); };
    const Case cases[] = {
        {"nothing there", [](const fs::path&) {}, OutputStatus::Written, wrote},
        {"a regular file, its permissions kept",
         [](const fs::path& dir) {
             // Longer than the new text on purpose: writing over it without cutting the rest would
             // leave "new old old".
             Put(dir / "out", "old old old");
             // Mode 0600 is narrower than what a new file commonly gets, so a replacement that did
             // not take over the old permissions would show.
             fs::permissions(dir / "out", fs::perms::owner_read | fs::perms::owner_write);
         },
         OutputStatus::Written,
         [&](const fs::path& dir) {
             wrote(dir);
             EXPECT_EQ(fs::status(dir / "out").permissions(),
                       fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"a link to a file: written through, the link stays",
         [](const fs::path& dir) {
             fs::create_directory(dir / "real");
             Put(dir / "real/file", "old");
             // The target is relative, so it must be resolved against the link's own folder, not
             // the working directory of the test.
             fs::create_symlink("real/file", dir / "out");
         },
         OutputStatus::Written,
         [](const fs::path& dir) {
             EXPECT_TRUE(fs::is_symlink(dir / "out"));
             EXPECT_EQ(fs::read_symlink(dir / "out"), "real/file");
             EXPECT_EQ(Slurp(dir / "real/file"), "new");
             // A temp file for a linked output could be left beside the target, so that folder is
             // counted as well; the loop below counts the link's folder.
             EXPECT_EQ(EntriesIn(dir / "real"), 1u);
         }},
        {"a link to nothing yet: its target is made",
         [](const fs::path& dir) { fs::create_symlink(dir / "made", dir / "out"); },
         OutputStatus::Written,
         [](const fs::path& dir) {
             EXPECT_TRUE(fs::is_symlink(dir / "out"));
             EXPECT_EQ(Slurp(dir / "made"), "new");
         }},
        {"a FIFO", [](const fs::path& dir) { ASSERT_EQ(::mkfifo((dir / "out").c_str(), 0600), 0); },
         OutputStatus::Refused,
         [](const fs::path& dir) {
             // symlink_status looks at the entry itself and does not open it. Opening a FIFO to
             // read it could block the test.
             EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "out")));
             EXPECT_EQ(EntriesIn(dir), 1u);
         },
         "a FIFO (named pipe), not a regular file"},
        {"a folder", [](const fs::path& dir) { fs::create_directory(dir / "out"); },
         OutputStatus::Refused,
         [](const fs::path& dir) {
             EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "out")));
             EXPECT_TRUE(fs::is_empty(dir / "out"));
         },
         "a folder, not a regular file"},
        {"a socket", [](const fs::path& dir) { MakeSocket(dir / "out"); }, OutputStatus::Refused,
         [](const fs::path& dir) { EXPECT_TRUE(fs::is_socket(fs::symlink_status(dir / "out"))); },
         "a socket"},
        // Through a link, so that a fault replaces the link in our folder and never the device.
        {"a link to a device",
         [](const fs::path& dir) { fs::create_symlink("/dev/null", dir / "out"); },
         OutputStatus::Refused,
         [](const fs::path& dir) {
             EXPECT_TRUE(fs::is_symlink(dir / "out"));
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
         },
         "(a link to /dev/null): a character device"},
        {"links in a circle",
         [](const fs::path& dir) {
             // Neither target has to exist when a link is made, so out can point to b before b
             // points back to out.
             fs::create_symlink(dir / "b", dir / "out");
             fs::create_symlink(dir / "out", dir / "b");
         },
         OutputStatus::Refused, [](const fs::path&) {}, "round in a circle"},
        {"a folder that is not there", [](const fs::path&) {}, OutputStatus::Failed,
         [](const fs::path& dir) { EXPECT_EQ(EntriesIn(dir), 0u); }, "cannot write"},
    };
    // Each case gets a new folder, so the entry counts start from nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        c.setup(dir.Path());
        // This case is picked out by its name, so the string here must match the one in the table.
        // Its folder "none" is never made, which leaves the write without a parent folder.
        const fs::path out = std::string(c.name) == "a folder that is not there"
                                 ? dir.Path() / "none" / "out"
                                 : dir.Path() / "out";
        std::string checked;
        // Asked before the write, because a write that succeeds changes what is at the path.
        const OutputStatus check = Engine::CheckOutputFile(out, checked);
        std::string failure;
        EXPECT_EQ(Engine::WriteOutputFile(out, "new", failure), c.status);
        EXPECT_EQ(check, c.status) << "the check says what the write will do";
        // The failure must fit on one line and name the path the caller gave, even where a link
        // leads elsewhere.
        if (c.status != OutputStatus::Written) {
            EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
            EXPECT_NE(failure.find(out.string()), std::string::npos) << failure;
            EXPECT_EQ(failure.find('\n'), std::string::npos) << failure;
        }
        c.after(dir.Path());
        // Both written link cases end with two entries: the link plus "real", or the link plus
        // "made". A third would be a temp file. The device link also starts with "a link", but its
        // status keeps it out.
        if (c.status == OutputStatus::Written && std::string(c.name).find("a link") == 0) {
            EXPECT_EQ(EntriesIn(dir.Path()), 2u) << "no temp file left";
        }
    }
}

// The disk fills part way (a file size limit makes writes fail as ENOSPC would): the old file
// stays whole, no temp file is left, and the line says it could not be written.
TEST(OutputFile, AWriteThatFailsPartWayLeavesTheOldFileAndNoTemp) {
    TestSupport::TempDir dir;
    const fs::path out = dir.Path() / "out";
    Put(out, "the old picture");
    // The size limit holds for a whole process, so a child takes it and the test runner can go on
    // writing. The child leaves through _exit, which skips destructors and exit handlers copied
    // from the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. Ignored, it lets the write past the limit
        // return an error that the code can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // With 4096 bytes allowed and 100000 to write, the start can reach the disk before the
        // failure.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string failure;
        const OutputStatus s = Engine::WriteOutputFile(out, std::string(100000, 'x'), failure);
        // rfind with position 0 matches only at the start, so this is a prefix test.
        const bool said = failure.rfind("cannot write " + out.string() + ": ", 0) == 0;
        ::_exit(s == OutputStatus::Failed && said ? 0 : 1);
    }
    int status = 0;
    // Waiting comes before the file is read, so the child has finished with the folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal fails here too, as it has no exit code.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Slurp(out), "the old picture");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(OutputFile, AStreamReachesThePathOnlyWhenCommitted) {
    TestSupport::TempDir dir;
    const fs::path out = dir.Path() / "trace.jsonl";
    Put(out, "old\n");
    std::string failure;
    {
        // The inner scope ends without Commit, so the destructor has to discard the lines and
        // remove the temp file.
        Engine::OutputFile file;
        ASSERT_EQ(file.Open(out, failure), OutputStatus::Written) << failure;
        file.Stream() << "given up\n";
        file.Flush();
        EXPECT_EQ(Slurp(out), "old\n");
        EXPECT_EQ(EntriesIn(dir.Path()), 2u) << "flushed lines wait in the temp file";
    }
    EXPECT_EQ(Slurp(out), "old\n") << "dropped without Commit";
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    Engine::OutputFile file;
    ASSERT_EQ(file.Open(out, failure), OutputStatus::Written) << failure;
    const std::string big(200000, 'y');  // larger than the buffer
    file.Stream() << "line 1\n" << big << "\n";
    ASSERT_EQ(file.Commit(failure), OutputStatus::Written) << failure;
    EXPECT_EQ(Slurp(out), "line 1\n" + big + "\n");
    // Commit closes the file, which lets the same object be opened again below.
    EXPECT_FALSE(file.IsOpen());

    // Something put in the file's place while it was written is refused, not replaced.
    ASSERT_EQ(file.Open(out, failure), OutputStatus::Written) << failure;
    file.Stream() << "late";
    // mkfifo fails if the name exists, so the old file goes first. Open saw a regular file here;
    // only a second look during Commit can notice the FIFO.
    fs::remove(out);
    ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
    EXPECT_EQ(file.Commit(failure), OutputStatus::Refused);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(out)));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// The trace's way: written where it goes as the lines come, after the same checks.
TEST(OutputFile, ALiveFileIsFollowedAsItIsWrittenAndGoesWhenAWriteFails) {
    using Delivery = Engine::OutputFile::Delivery;
    TestSupport::TempDir dir;
    std::string failure;
    const fs::path out = dir.Path() / "trace.jsonl";
    Put(out, "an old trace\n");
    fs::create_symlink("trace.jsonl", dir.Path() / "link.jsonl");
    {
        Engine::OutputFile file;
        ASSERT_EQ(file.Open(dir.Path() / "link.jsonl", failure, Delivery::Live),
                  OutputStatus::Written)
            << failure;
        file.Stream() << "line 1\n";
        file.Flush();
        // The old trace is gone already: a live file is emptied when opened, not when committed.
        EXPECT_EQ(Slurp(out), "line 1\n") << "there at once, through the link";
        EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.jsonl"));
        file.Stream() << "line 2\n";
        // The second line was not flushed by hand, so Commit has to bring it to the file.
        EXPECT_EQ(file.Commit(failure), OutputStatus::Written) << failure;
        EXPECT_EQ(Slurp(out), "line 1\nline 2\n");
    }
    {
        Engine::OutputFile file;
        ASSERT_EQ(file.Open(out, failure, Delivery::Live), OutputStatus::Written) << failure;
        file.Stream() << "cut short\n";
        file.Flush();
    }
    EXPECT_EQ(Slurp(out), "cut short\n") << "what was flushed stays, as after a crash";
    // The two entries are the trace and its link; a live file has no temp file beside it.
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);

    ASSERT_EQ(::mkfifo((dir.Path() / "pipe").c_str(), 0600), 0);
    Engine::OutputFile piped;
    // A blocking open of a FIFO for writing waits for a reader, and there is none here, so the
    // refusal has to come before such an open.
    EXPECT_EQ(piped.Open(dir.Path() / "pipe", failure, Delivery::Live), OutputStatus::Refused);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir.Path() / "pipe")));

    // A full disk part way: the half-written file goes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Engine::OutputFile file;
        std::string why;
        // Exit code 2 tells a failed open apart from a wrong result of Commit, which gives 1.
        if (file.Open(out, why, Delivery::Live) != OutputStatus::Written) ::_exit(2);
        // The stream may hit the limit here, before Commit is called; Commit must still report it.
        file.Stream() << std::string(100000, 'x');
        const bool said = file.Commit(why) == OutputStatus::Failed &&
                          why.rfind("cannot write " + out.string() + ": ", 0) == 0;
        ::_exit(said ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The child's _exit runs no destructor, so the file must be gone by the time Commit returns.
    // The old text is not kept, unlike in the default delivery.
    EXPECT_FALSE(fs::exists(fs::symlink_status(out)));
}

}  // namespace
