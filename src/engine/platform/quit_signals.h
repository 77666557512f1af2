#pragma once
// SIGINT and SIGTERM as a quit request. The first one only sets a flag (the game's code is not
// safe inside a signal handler); the main loop reads it and goes through the ordinary quit
// path, so OnAppQuit runs and progress is saved. A second signal while that runs ends the process
// at once, as if no handler were there: a quit that hangs can still be stopped.

namespace Engine {

// Installs the handlers (once; later calls do nothing).
void InstallQuitSignalHandlers();
// Whether a quit signal arrived since start-up.
bool QuitSignalReceived();

}  // namespace Engine
