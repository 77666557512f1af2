// roperumble: the game, its headless simulation and the designers' tools in one program.

#include "app/command_line.h"

#ifndef RR_VERSION
#define RR_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    App::CommandLine commandLine(RR_VERSION);
    if (const auto exitCode = commandLine.Parse(argc, argv)) return *exitCode;
    return commandLine.Run();
}
