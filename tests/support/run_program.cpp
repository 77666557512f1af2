/*
 * Joins a prefix, the program's path and the caller's words into one shell command, waits for it
 * to end and reads both output streams back from files in a throwaway folder.
 */
#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/text_tools.h"

namespace TestSupport {

std::string RoperumblePath() {
    // The environment variable wins over the folder built in; with neither, the current folder is
    // used.
    const char* dir = std::getenv("RR_TEST_BINARY_DIR");
#ifdef RR_TEST_BINARY_DIR
    if (!dir) dir = RR_TEST_BINARY_DIR;
#endif
    return std::string(dir ? dir : ".") + "/roperumble";
}

namespace {
ProgramResult Run(const std::string& prefix, const std::string& args) {
    char dir[] = "/tmp/rr-run-XXXXXX";
    ProgramResult r;
    // With no folder nothing is run: the caller gets exit code -1 and empty texts.
    if (!mkdtemp(dir)) return r;
    std::string out = std::string(dir) + "/out", err = std::string(dir) + "/err";
    // The redirections bind to the last command, so output of an earlier one in `prefix` is not
    // captured.
    std::string cmd = prefix + RoperumblePath() + " " + args + " >" + out + " 2>" + err;
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    rmdir(dir);
    return r;
}
}  // namespace

ProgramResult RunRoperumble(const std::string& args) {
    return Run("", args);
}

ProgramResult RunRoperumbleAfter(const std::string& shellCommands, const std::string& args) {
    return Run(shellCommands, args);
}

ProgramResult RunRoperumbleWithoutDisplay(const std::string& args) {
    // x11 named outright: no other driver (a console's KMS) may open a window instead.
    return Run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ", args);
}

}  // namespace TestSupport
