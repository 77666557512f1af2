// The program's command line: help, version, and one usage line with exit 2 on bad input.

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "engine/random/random.h"
#include "support/run_program.h"

using TestSupport::RunRoperumble;

TEST(Cli, HelpAndVersionSucceed) {
    auto help = RunRoperumble("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage"), std::string::npos) << help.out;
    auto version = RunRoperumble("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("roperumble ", 0), 0u) << version.out;
}

TEST(Cli, BadArgumentsGiveOneUsageLineAndExit2) {
    for (const char* args :
         {"--no-such-option", "no-such-command", "--assets", "--seed", "--seed abc", "--seed -1",
          "--seed 18446744073709551616", "data validate --seed 0x10"}) {
        SCOPED_TRACE(args);
        auto r = RunRoperumble(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find("usage: roperumble"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// `icon` is a build tool: it works, but neither the help nor the list of commands in an error
// names it.
TEST(Cli, HiddenCommandsStayOutOfTheHelpAndTheErrors) {
    for (const char* args : {"--help", "no-such-command", "data no-such-command"}) {
        SCOPED_TRACE(args);
        const auto r = RunRoperumble(args);
        EXPECT_EQ((r.out + r.err).find("icon"), std::string::npos) << r.out << r.err;
    }
    const auto unknown = RunRoperumble("no-such-command");
    EXPECT_NE(unknown.err.find("(the commands are data, play,"), std::string::npos) << unknown.err;
    EXPECT_EQ(RunRoperumble("icon --help").exitCode, 0);
}

// The window commands' options are checked before any window opens: a bad one is one usage
// line and exit 2, never a game started with some other size.
TEST(Cli, BadWindowOptionsGiveOneUsageLineAndExit2) {
    for (const char* args :
         {"--size 10x10", "--size 540", "--size x960", "--size 540x960x2", "play --size abcxdef",
          "play --size 540x99999", "play --size -540x960", "play --level 1.5",
          "play --level 99999999999", "shot --frames 3", "shot --out a.png --frames 0",
          "shot --out a.png --size 5x5", "play --fullscreen=maybe"}) {
        SCOPED_TRACE(args);
        // Without a display: an option taken by mistake fails the test rather than open a game.
        auto r = TestSupport::RunRoperumbleWithoutDisplay(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find("usage: roperumble"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Cli, ATraceThatCannotBeWrittenStopsPlayBeforeAnyWindow) {
    auto r = TestSupport::RunRoperumbleWithoutDisplay("play --trace /no/such/folder/trace.jsonl");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err,
              "roperumble: cannot write /no/such/folder/trace.jsonl: No such file or directory "
              "(--trace)\n");
}

TEST(Cli, SeedIsAcceptedAtTheTopAndBySubcommands) {
    for (const char* args : {"--seed 3 --help", "--seed 3 data validate",
                             "data validate --seed 18446744073709551615"}) {
        SCOPED_TRACE(args);
        auto r = RunRoperumble(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    auto help = RunRoperumble("--help");
    EXPECT_NE(help.out.find("--seed"), std::string::npos) << help.out;
}

// The seed is read as plain decimal: strtoull's habits (octal after a leading 0, wrapping a minus
// sign, saturating past 2^64 - 1) would silently replay a different match.
TEST(Cli, SeedIsReadAsDecimalAndSeedsTheSharedGeneratorOnlyWhenGiven) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::uint64_t> seed;  // empty: not given
        bool valid;
    };
    const Case cases[] = {
        {{}, std::nullopt, true},
        {{"--seed", "0"}, 0, true},
        {{"--seed", "3"}, 3, true},
        {{"--seed=010"}, 10, true},
        {{"--seed", "18446744073709551615"}, UINT64_MAX, true},
        {{"--seed", "18446744073709551616"}, std::nullopt, false},
        {{"--seed", "-1"}, std::nullopt, false},
        {{"--seed", "+3"}, std::nullopt, false},
        {{"--seed", "0x10"}, std::nullopt, false},
        {{"--seed", "3.0"}, std::nullopt, false},
        {{"--seed", ""}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        CLI::App cli;
        App::CommonOptions common;
        App::AddCommonOptions(cli, common);
        std::vector<std::string> reversed(c.args.rbegin(), c.args.rend());  // CLI11's order
        if (!c.valid) {
            EXPECT_THROW(cli.parse(reversed), CLI::ParseError);
            continue;
        }
        ASSERT_NO_THROW(cli.parse(reversed));
        EXPECT_EQ(common.seed, c.seed);

        // Applying the options seeds the shared generator when a seed was given and leaves it
        // where it was otherwise.
        Engine::Random::InitState(777);
        Engine::Random::Shared().NextU64();
        Engine::RandomGenerator expected = Engine::Random::Shared();
        if (c.seed) expected = Engine::RandomGenerator(*c.seed);
        App::ApplyCommonOptions(common);
        EXPECT_EQ(Engine::Random::Shared().NextU64(), expected.NextU64());
    }
}
