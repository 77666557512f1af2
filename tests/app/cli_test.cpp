// The program's command line: help, version, and one usage line with exit 2 on bad input.

#include <gtest/gtest.h>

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
    for (const char* args : {"--no-such-option", "no-such-command", "--assets"}) {
        SCOPED_TRACE(args);
        auto r = RunRoperumble(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find("usage: roperumble"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}
